/*
 * Takes its first state from the group's stored mute setting, then writes each toggle back
 * inverted: on means not muted.
 */
#include "services/extensions/MuteButton.h"

namespace larkspur::fennel::extensions {

void MuteButton::Start() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio)
        return;
    state = !audio->GetMute(group);
    // Awake drew the picture before the state was read, so it is drawn again.
    ApplySprite();
    OnToggle.Subscribe([this](bool on) {
        if (AudioManager* a = AudioManager::Instance())
            a->SetMute(group, !on);
    });
}

}  // namespace larkspur::fennel::extensions
