/*
 * Turns a tap into a language choice reported to the owner. SetParts must come before Init and
 * SetIsOn, which use the label and box unchecked. SetIsOn only redraws and does not report, so the
 * window can switch toggles without triggering another choice.
 */
#include "game/ToggleButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/LanguageSelectWindow.h"

void ToggleButton::SetParts(engine::Button* button, engine::Image* box, engine::Text* label, const engine::Sprite* on,
                            const engine::Sprite* off) {
    button_ = button;
    box_ = box;
    label_ = label;
    on_ = on;
    off_ = off;
    button_->AddListener([this] {
        if (!isOn_)
            OnValueChanged(true);
    });
}

void ToggleButton::Init(LanguageSelectWindow* owner, const std::string& label, int languageCode) {
    owner_ = owner;
    label_->SetText(label);
    languageCode_ = languageCode;
}

void ToggleButton::SetIsOn(bool on) {
    isOn_ = on;
    box_->SetSprite(on ? on_ : off_);
}

void ToggleButton::OnValueChanged(bool on) {
    SetIsOn(on);
    if (on && owner_)
        owner_->OnLanguageToggleButtonClick(languageCode_);
}
