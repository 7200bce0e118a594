// Who an effect tells that it ended, with its kind and value.
#pragma once
#include "stage/EffectType.h"

class IEffectOwner {
public:
    virtual ~IEffectOwner() = default;
    // May come late or twice: an owner acts only on what still matches.
    virtual void OnDestroyEffectObject(EffectType et, int eVal) = 0;
};
