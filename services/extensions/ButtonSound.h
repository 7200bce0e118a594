// Plays a click sound through the AudioManager's interface source whenever its button is clicked.
#pragma once
#include "engine/core/Component.h"

namespace engine {
struct AudioClip;
}

namespace larkspur::fennel::extensions {

class ButtonSound : public engine::Component {
public:
    const engine::AudioClip* audioClip = nullptr;
    float volume = 1;

protected:
    void Start() override;
};

}  // namespace larkspur::fennel::extensions
