// Shows its debug-only objects in development builds and hides them in release builds.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

class DebugObjManager : public engine::Component {
public:
    std::vector<engine::WeakRef<engine::GameObject>> debugOnlyObjects;

protected:
    void Start() override;
};
