// Plays one kind of effect sound when its object starts (put on effect templates).
#pragma once
#include "engine/core/Component.h"
#include "util/SoundManager.h"

class SfxPlay : public engine::Component {
public:
    SoundManager::SfxType sfxType_ = SoundManager::SfxType::None;

protected:
    void Start() override;
};
