/*
 * Holds the scenes' sound clips as function-local statics. A clip is built the first time its
 * getter runs, and later calls return the same object, so its address can be kept for the rest of
 * the program. All() goes through the getters, so calling it builds the clips it lists.
 */
#include "scenes/SoundClips.h"

// The outer braces are the std::array's, the inner ones its elements' list. The position matters:
// by the header's ring groups, a turn of 3 rings takes entry 1.
const std::array<engine::AudioClip, 3>& SoundClips::CellOpen() {
    // Longer for wider openings: the sound follows the rings out.
    static const std::array<engine::AudioClip, 3> clips{
        {{"sfx_cell_open_1", 0.25f}, {"sfx_cell_open_2", 0.4f}, {"sfx_cell_open_3", 0.6f}}};
    return clips;
}

const engine::AudioClip& SoundClips::ButtonClick() {
    static const engine::AudioClip clip{"sfx_button_click", 0.15f};
    return clip;
}

const engine::AudioClip& SoundClips::GemFound() {
    static const engine::AudioClip clip{"sfx_gem_found", 0.5f};
    return clip;
}

const engine::AudioClip& SoundClips::BombExplode() {
    static const engine::AudioClip clip{"sfx_bomb_explode", 0.8f};
    return clip;
}

const engine::AudioClip& SoundClips::FlagCheck() {
    static const engine::AudioClip clip{"sfx_flag_check", 0.2f};
    return clip;
}

const engine::AudioClip& SoundClips::ItemUse() {
    static const engine::AudioClip clip{"sfx_item_use", 0.5f};
    return clip;
}

const engine::AudioClip& SoundClips::Star() {
    static const engine::AudioClip clip{"sfx_star", 0.4f};
    return clip;
}

const engine::AudioClip& SoundClips::MusicMap() {
    static const engine::AudioClip clip{"music_map", 32};
    return clip;
}

const engine::AudioClip& SoundClips::MusicStage() {
    static const engine::AudioClip clip{"music_stage", 32};
    return clip;
}

const engine::AudioClip& SoundClips::MusicResult() {
    static const engine::AudioClip clip{"music_result", 16};
    return clip;
}

std::vector<const engine::AudioClip*> SoundClips::All() {
    std::vector<const engine::AudioClip*> all;
    // Must bind by reference: a copy would leave pointers to the loop variable instead of the
    // static clips.
    for (const engine::AudioClip& c : CellOpen())
        all.push_back(&c);
    for (const engine::AudioClip* c : {&ButtonClick(), &GemFound(), &BombExplode(), &FlagCheck(), &ItemUse(),
                                       &Star(), &MusicMap(), &MusicStage(), &MusicResult()})
        all.push_back(c);
    return all;
}
