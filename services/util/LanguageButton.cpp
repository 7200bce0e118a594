/*
 * Keeps a toggle in step with the services' current language and switches that language on a
 * click.
 */
#include "services/util/LanguageButton.h"

#include "engine/ui/Text.h"
#include "services/util/Localization.h"

namespace larkspur::fennel::util {

void LanguageButton::Awake() {
    ToggleButton::Awake();
    OnMessage("OnLocalize", [this](const engine::MessageArg&) { OnLocalize(); });
}

void LanguageButton::Start() {
    if (textName)
        textName->SetText(Localization::GetLanguageName(language));
    OnLocalize();
}

void LanguageButton::OnLocalize() {
    state = language == Localization::Instance().CurrentLanguage();
    ApplySprite();
}

void LanguageButton::OnButtonClick() {
    if (state)
        return;
    // A language that cannot be loaded leaves the button off and OnToggle silent.
    if (!Localization::Instance().Load(language, true))
        return;
    // Set here as well, so it does not depend on an OnLocalize message reaching this button.
    state = true;
    ApplySprite();
    OnToggle.Invoke(true);
}

}  // namespace larkspur::fennel::util
