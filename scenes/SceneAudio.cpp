/*
 * Attaches sound components to scene objects: music is picked from SoundClips by name, while the
 * buttons passed in all get the same click clip.
 */
#include "scenes/SceneAudio.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "scenes/SoundClips.h"
#include "services/extensions/ButtonSound.h"
#include "services/extensions/MusicPlayer.h"

namespace ext = larkspur::fennel::extensions;

void SceneAudio::AddMusic(std::string_view clipName) {
    // The first clip with an equal name ends the search. If none matches, no object is created and
    // the scene goes on without music.
    for (const engine::AudioClip* clip : SoundClips::All()) {
        if (clip->name == clipName) {
            engine::GameObject* go = engine::GameObject::Create("Music");
            go->AddComponent<ext::MusicPlayer>()->musicClip = clip;
            return;
        }
    }
    engine::Debug::LogWarning("SceneAudio.AddMusic: no clip \"" + std::string(clipName) + "\"");
}

void SceneAudio::AddButtonSound(engine::Button& button) {
    button.gameObject().AddComponent<ext::ButtonSound>()->audioClip = &SoundClips::ButtonClick();
}
