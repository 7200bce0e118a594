#include "services/extensions/ButtonSound.h"

#include "engine/core/Debug.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"
#include "services/extensions/AudioManager.h"

namespace larkspur::fennel::extensions {

void ButtonSound::Start() {
    auto* button = GetComponent<engine::Button>();
    if (!button) {
        engine::Debug::LogWarning("ButtonSound on \"" + gameObject().name() + "\" has no button");
        return;
    }
    // The button may outlive this component (both go with the object, in any order).
    button->AddListener([self = engine::WeakRef<ButtonSound>(this)] {
        if (ButtonSound* s = self.Get())
            if (AudioManager* audio = AudioManager::Instance())
                audio->PlayUISound(s->audioClip, s->volume);
    });
}

}  // namespace larkspur::fennel::extensions
