// The rewarded-video button: usable while the ration holds a video and the SDK has one loaded; it
// shows the refill countdown while the ration is empty. The gold comes with the SDK's rewarded
// event, not from the button.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace engine {
class Animator;
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace engine

class RewardAdsButton : public engine::Component {
public:
    static constexpr const char* kEnableState = "Pulse";  // enableAni_'s state while usable

    // Scene wiring; the click is hooked to OnButtonClicked.
    void SetButton(engine::Button* button);
    void SetTexts(engine::Text* rewardAmount, engine::Text* timer) {
        rewardAmount_ = rewardAmount;
        timer_ = timer;
    }
    void SetIcon(engine::Image* icon, const engine::Sprite* enable, const engine::Sprite* disable) {
        icon_ = icon;
        iconEnable_ = enable;
        iconDisable_ = disable;
    }
    void SetAnimation(engine::Animator* enableAni) { enableAni_ = enableAni; }

    void SetEnable(bool enable);
    void OnButtonClicked();
    bool IsEnabled() const;
    engine::Text* Timer() const { return timer_; }

protected:
    void Start() override;
    void OnEnable() override;

private:
    // Waits `delay` seconds first (still disabled).
    engine::Routine CheckRewardVideoLoad(double delay = 0);
    // The check again once a shown video has had time to close and the next to load.
    engine::Routine DelayAndCheck();
    void Restart(engine::Routine routine);

    engine::Button* button_ = nullptr;
    engine::Text* rewardAmount_ = nullptr;
    engine::Text* timer_ = nullptr;
    engine::Animator* enableAni_ = nullptr;
    engine::Image* icon_ = nullptr;
    const engine::Sprite* iconEnable_ = nullptr;
    const engine::Sprite* iconDisable_ = nullptr;
    bool isVideoLoaded_ = false;
    engine::RoutineHandle checking_;
};
