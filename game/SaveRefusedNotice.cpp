/*
 * Polls the preference store's count of refused saves and, once it leaves zero, shows a banner
 * until HideLater or a tap calls Dismiss.
 */
#include "game/SaveRefusedNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Waits.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "tables/UiTranslator.h"

void SaveRefusedNotice::SetBanner(engine::GameObject* banner, engine::Text* sentence) {
    banner_ = banner;
    sentence_ = sentence;
    // The banner must exist here; in Update and Dismiss the weak references may already have lost
    // their objects.
    banner->SetActive(false);
}

void SaveRefusedNotice::Update() {
    if (shown_ || engine::PlayerPrefs::RefusedSaves() == 0)
        return;
    // Never reset, so further refusals do not bring a dismissed banner back.
    shown_ = true;
    if (engine::Text* sentence = sentence_.Get())
        sentence->SetText(UiTranslator::GetString(kTextKey));
    if (engine::GameObject* banner = banner_.Get())
        banner->SetActive(true);
    StartRoutine(HideLater());
}

bool SaveRefusedNotice::UpdateIdle() const { return shown_ || engine::PlayerPrefs::RefusedSaves() == 0; }

void SaveRefusedNotice::Dismiss() {
    // Ends the waiting HideLater when the tap comes first.
    StopAllRoutines();
    if (engine::GameObject* banner = banner_.Get())
        banner->SetActive(false);
}

engine::Routine SaveRefusedNotice::HideLater() {
    co_await engine::WaitForSecondsRealtime(kShowSeconds);
    Dismiss();
}
