#include "scenes/SoundClips.h"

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

std::vector<const engine::AudioClip*> SoundClips::All() {
    std::vector<const engine::AudioClip*> all;
    for (const engine::AudioClip& c : CellOpen())
        all.push_back(&c);
    all.push_back(&ButtonClick());
    return all;
}
