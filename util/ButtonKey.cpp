#include "util/ButtonKey.h"

#include "engine/input/EventSystem.h"
#include "engine/ui/Button.h"

void ButtonKey::Awake() { button = GetComponent<engine::Button>(); }

void ButtonKey::Update() {
    const engine::EventSystem* events = engine::EventSystem::Current();
    if (!button || !events)
        return;
    // A tap of the key inside one frame is not a release of a held key.
    if (events->GetKeyUp(keyCode) && !events->GetKeyDown(keyCode))
        button->Click();
}
