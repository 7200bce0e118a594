// An object that is hidden as the scene wakes; DebugObjManager shows the debug-only ones in
// development builds.
#pragma once
#include "engine/core/Component.h"

class DebugObject : public engine::Component {
protected:
    void Awake() override { gameObject().SetActive(false); }
};
