/*
 * Shows and flips one of two settings held by GameManager, chosen by kind. The switch keeps no
 * copy: IsOn reads the setting each time, so a flip in one switch reaches the others through their
 * Update.
 */
#include "game/SoundSwitch.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/GameManager.h"

void SoundSwitch::SetParts(engine::Button* button, engine::Image* icon, const engine::Sprite* on,
                           const engine::Sprite* off) {
    icon_ = icon;
    on_ = on;
    off_ = off;
    button->AddListener([this] { Flip(); });
}

bool SoundSwitch::IsOn() const {
    const GameManager::Settings& s = GameManager::Instance()->settings;
    return kind == Kind::SoundFx ? s.soundFx_ : s.music_;
}

void SoundSwitch::Flip() {
    GameManager* gm = GameManager::Instance();
    if (kind == Kind::SoundFx)
        gm->SetSoundFx(!gm->settings.soundFx_);
    else
        gm->SetMusic(!gm->settings.music_);
    Show();
}

void SoundSwitch::Show() {
    if (icon_)
        icon_->SetSprite(IsOn() ? on_ : off_);
}

// Idle when the picture already matches the setting or there is no icon.
bool SoundSwitch::UpdateIdle() const { return !icon_ || icon_->sprite() == (IsOn() ? on_ : off_); }
