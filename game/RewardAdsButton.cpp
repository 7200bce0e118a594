/*
 * Keeps one routine that decides when the button may be pressed. It waits until the player's
 * ration allows a video, updating the countdown meanwhile, then polls until the ads manager
 * reports one loaded, and only then enables the button. The routine starts whenever the component
 * is enabled and again after an accepted click; Restart stops the previous one first, so two never
 * change the button at the same time.
 */
#include "game/RewardAdsButton.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Waits.h"
#include "engine/fx/Animator.h"
#include "engine/core/Calendar.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/AdsManager.h"
#include "game/GameManager.h"
#include "game/PackedDateTime.h"
#include "game/RewardVideoAdsManager.h"
#include "util/TextFormat.h"

namespace {

constexpr double kCheckInterval = 1;
constexpr double kAfterShowDelay = 5;

AdsManager* Ads() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->AdsMng() : nullptr;
}

}  // namespace

void RewardAdsButton::SetButton(engine::Button* button) {
    button_ = button;
    button_->AddListener([this] { OnButtonClicked(); });
}

void RewardAdsButton::Start() {
    if (rewardAmount_)
        rewardAmount_->SetText(TextFormat::Format("+{0}", GameManager::Instance()->FirebaseCfg().RewardAdAmount));
}

void RewardAdsButton::OnEnable() {
    engine::Debug::Log("RewardAdsButton.OnEnable()");
    Restart(CheckRewardVideoLoad());
}

void RewardAdsButton::Restart(engine::Routine routine) {
    StopRoutine(checking_);
    checking_ = StartRoutine(std::move(routine));
}

engine::Routine RewardAdsButton::CheckRewardVideoLoad(double delay) {
    SetEnable(false);
    if (delay > 0)
        co_await engine::WaitForSeconds(delay);
    PlayerInfo& player = GameManager::Instance()->Player();
    while (!player.IsVideoAdsTime()) {
        co_await engine::WaitForSeconds(kCheckInterval);
        const PackedDateTime& start = player.RewardAdsMng().StartAdsRegenTime();
        if (timer_ && !start.IsZero()) {
            const PackedDateTime now = PackedDateTime::FromDateTime(engine::Calendar::Now(), DateKind::Local);
            // What remains is the full refill time less the time since the refill began: 95
            // seconds left show as 01:35. The lower bound of 0 keeps a check that comes late from
            // showing a negative time.
            const std::int64_t left =
                std::max<std::int64_t>(0, RewardVideoAdsManager::RegenTime - (now.Ticks() - start.Ticks()));
            const std::int64_t seconds = left / PackedDateTime::TicksPerSecond;
            timer_->SetText(TextFormat::Format("{0:D2}:{1:D2}", seconds / 60, seconds % 60));
        }
    }
    if (timer_)
        timer_->SetText("");
    // Has no time limit: it ends only when a video is loaded or the routine is stopped, and the
    // button stays disabled until then.
    for (;;) {
        AdsManager* ads = Ads();
        isVideoLoaded_ = ads && ads->IsRewardVideoLoad();
        if (isVideoLoaded_)
            break;
        co_await engine::WaitForSeconds(kCheckInterval);
    }
    SetEnable(true);
}

engine::Routine RewardAdsButton::DelayAndCheck() { return CheckRewardVideoLoad(kAfterShowDelay); }

void RewardAdsButton::SetEnable(bool enable) {
    if (button_)
        button_->interactable = enable;
    if (icon_)
        icon_->SetSprite(enable ? iconEnable_ : iconDisable_);
    if (enableAni_) {
        if (enable)
            enableAni_->Play(kEnableState);
        else
            enableAni_->Stop();
    }
    if (enable && timer_)
        timer_->SetText("");
}

bool RewardAdsButton::IsEnabled() const { return button_ && button_->interactable; }

// The ration is read anew here, since the routine looked at it some time before the click; the
// loaded flag is the one its last poll left.
void RewardAdsButton::OnButtonClicked() {
    PlayerInfo& player = GameManager::Instance()->Player();
    if (!player.IsVideoAdsTime() || !isVideoLoaded_)
        return;
    SetEnable(false);
    // The video is spent before it plays, so closing the game during it cannot keep it.
    player.ShowRewardAds();
    if (AdsManager* ads = Ads())
        ads->ShowRewardVideo();
    // The new check keeps the button disabled through kAfterShowDelay, 5 seconds, before it looks
    // at the ration and the next video.
    Restart(DelayAndCheck());
}
