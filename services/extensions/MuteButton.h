// The sound or music switch: on while its group is heard; a toggle mutes or unmutes the group.
#pragma once
#include "services/extensions/AudioManager.h"
#include "services/extensions/ToggleButton.h"

namespace larkspur::fennel::extensions {

class MuteButton : public ToggleButton {
public:
    AudioManager::Group group = AudioManager::Group::Sound;

protected:
    void Start() override;
};

}  // namespace larkspur::fennel::extensions
