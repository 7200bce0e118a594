// Sound pieces every screen builder adds the same way.
#pragma once
#include <string_view>

namespace engine {
class Button;
}

class SceneAudio {
public:
    // A "Music" object with a MusicPlayer that starts that clip of SoundClips.
    static void AddMusic(std::string_view clipName);
    // A ButtonSound with the click clip on the button's object.
    static void AddButtonSound(engine::Button& button);
};
