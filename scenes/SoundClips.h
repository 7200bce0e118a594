// Every sound the scenes play, in one place (the asset pack holds one file per name).
#pragma once
#include <array>
#include <vector>

#include "engine/audio/AudioClip.h"

class SoundClips {
public:
    // The board's open sounds for 1, 2–3 and 4 or more rings of a turn.
    static const std::array<engine::AudioClip, 3>& CellOpen();
    static const engine::AudioClip& ButtonClick();
    static const engine::AudioClip& GemFound();
    static const engine::AudioClip& BombExplode();
    static const engine::AudioClip& FlagCheck();
    static const engine::AudioClip& ItemUse();
    // A big star of the result lights up.
    static const engine::AudioClip& Star();

    // Looping music of the screens.
    static const engine::AudioClip& MusicMap();
    static const engine::AudioClip& MusicStage();
    static const engine::AudioClip& MusicResult();

    // Every clip above.
    static std::vector<const engine::AudioClip*> All();
};
