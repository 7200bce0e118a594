// A scene's music: asks the AudioManager for its piece when the scene starts.
#pragma once
#include "engine/core/Component.h"

namespace engine {
struct AudioClip;
}

namespace larkspur::fennel::extensions {

class MusicPlayer : public engine::Component {
public:
    const engine::AudioClip* musicClip = nullptr;
    float volume = 1;
    float fadeOutTime = 1;  // seconds the previous piece takes to fade out

protected:
    void Start() override;
};

}  // namespace larkspur::fennel::extensions
