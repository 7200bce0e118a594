// The fade-in panel's component: when its animation ends ("SetActiveFalse") the panel goes away,
// so it no longer stops the pointer.
#pragma once
#include "engine/core/Component.h"

class FadeIn : public engine::Component {
public:
    FadeIn();

    void SetActiveFalse();
};
