#include "util/SfxPlay.h"

void SfxPlay::Start() {
    if (sfxType_ == SoundManager::SfxType::None)
        return;
    // Tools and tests may build effects without the game's sounds in place.
    if (SoundManager* sounds = SoundManager::Current())
        sounds->PlaySfx(sfxType_);
}
