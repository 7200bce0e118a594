// An effect driven by its animation: the clip's last event "DestroySelf" ends it.
#pragma once
#include "stage/EffectBase.h"

class AnimationEffect : public EffectBase {
public:
    AnimationEffect();

    void DestroySelf() { DestroyProcess(); }
};
