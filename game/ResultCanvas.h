// The result screen's root: when the scene starts it turns the attempt that just ended into
// progress (quests, analytics, level, rewards, record), once, and shows it.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "game/StageResultInfo.h"
#include "tables/RewardData.h"

namespace engine {
class AudioSource;
}
class DetailResultWindow;
class RatingWindow;
class ResultWindow;
class UiTranslator;

class ResultCanvas : public engine::Component {
public:
    void SetWindows(ResultWindow* resultWnd, DetailResultWindow* detailResultWnd) {
        resultWnd_ = resultWnd;
        detailResultWnd_ = detailResultWnd;
    }
    void SetButtonClickSound(engine::AudioSource* sound) { buttonClickSound_ = sound; }
    void SetRatingWindow(RatingWindow* rating) { ratingWindow_ = rating; }

    void ShowStageClearResult(bool success);
    // Pays the stage-clear rewards of the stars this attempt newly earned and shows them; returns
    // what was paid.
    std::vector<RewardData> ShowReward(bool success);
    static void SendEventLog(const StageResultInfo& sri);

    // Shares the screen through the promotion tool (its button shows only where there is one).
    void OnShareButtonClick();
    void OnRateButtonClick();
    void PlayButtonClickSound();
    // The translators of the texts shown now (hidden windows left out), for the language window.
    std::vector<UiTranslator*> GetAllUiTranslator() const;

    bool Applied() const { return applied_; }
    RatingWindow* Rating() const { return ratingWindow_; }

protected:
    void Start() override;

private:
    void ApplyResult();

    ResultWindow* resultWnd_ = nullptr;
    DetailResultWindow* detailResultWnd_ = nullptr;
    RatingWindow* ratingWindow_ = nullptr;
    engine::AudioSource* buttonClickSound_ = nullptr;
    bool applied_ = false;
};
