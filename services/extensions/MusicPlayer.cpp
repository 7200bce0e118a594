/*
 * Hands its clip, volume and fade time to the AudioManager once; with no clip set, it leaves the
 * current music alone.
 */
#include "services/extensions/MusicPlayer.h"

#include "services/extensions/AudioManager.h"

namespace larkspur::fennel::extensions {

void MusicPlayer::Start() {
    if (!musicClip)
        return;
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayMusic(musicClip, volume, fadeOutTime);
}

}  // namespace larkspur::fennel::extensions
