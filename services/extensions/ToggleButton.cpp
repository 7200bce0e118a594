/*
 * Keeps a state flag and its picture in step and announces each click's result. Awake draws the
 * starting state and hooks up the button, whose clicks arrive at OnButtonClick.
 */
#include "services/extensions/ToggleButton.h"

#include "engine/core/Debug.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace larkspur::fennel::extensions {

void ToggleButton::Awake() {
    ApplySprite();
    auto* button = GetComponent<engine::Button>();
    if (!button) {
        engine::Debug::LogWarning("ToggleButton on \"" + gameObject().name() + "\" has no button");
        return;
    }
    button->AddListener([self = engine::WeakRef<ToggleButton>(this)] {
        if (ToggleButton* t = self.Get())
            t->OnButtonClick();
    });
}

void ToggleButton::ApplySprite() {
    if (image)
        image->SetSprite(state ? spriteOn : spriteOff);
}

void ToggleButton::OnButtonClick() {
    state = !state;
    ApplySprite();
    // Subscribers are told last, so they find the state and the picture already changed.
    OnToggle.Invoke(state);
}

}  // namespace larkspur::fennel::extensions
