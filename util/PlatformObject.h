// An object shown only on one platform (a desktop-only hint, a phone-only button).
#pragma once
#include "engine/core/Component.h"
#include "engine/platform/Application.h"

class PlatformObject : public engine::Component {
public:
    engine::RuntimePlatform platform = engine::RuntimePlatform::LinuxEditor;

protected:
    void Awake() override;
};
