// The stage brief on the stage map: the chosen stage's number, best stars and score, its goals, and
// the start button, which goes to the stage (through the tip window when the stage has a tip).
#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "stage/BigStarManager.h"
#include "stage/BriefConditionBase.h"
#include "stage/TipWindow.h"

class BriefWindow : public engine::Component {
public:
    // Points, gems, mines, clicks.
    static constexpr int kConditionCount = 4;

    // The window's body: shown and hidden as the window.
    void SetPanel(engine::GameObject* panel) { panel_ = panel; }
    void SetTexts(engine::Text* stageNumber, engine::Text* highScore) {
        stageNumber_ = stageNumber;
        highScore_ = highScore;
    }
    void SetStars(BigStarManager* stars) { stars_ = stars; }
    void SetConditions(const std::array<BriefConditionBase*, kConditionCount>& conditions) { conditions_ = conditions; }
    // Hooks OnStartButtonClick to the button.
    void SetStartButton(engine::Button* start);
    void SetTipWindow(TipWindow* tip) { tip_ = tip; }

    engine::Text* StageNumberText() const { return stageNumber_; }
    engine::Text* HighScoreText() const { return highScore_; }
    BigStarManager* Stars() const { return stars_; }
    const std::array<BriefConditionBase*, kConditionCount>& Conditions() const { return conditions_; }
    engine::Button* StartButton() const { return btnStart_; }
    TipWindow* Tip() const { return tip_; }

    // For the selected stage.
    void Init();
    void OnStartButtonClick();
    void WindowShowHide(bool show);
    bool IsActive() const;

private:
    engine::GameObject* panel_ = nullptr;
    engine::Text* stageNumber_ = nullptr;
    BigStarManager* stars_ = nullptr;
    engine::Text* highScore_ = nullptr;
    std::array<BriefConditionBase*, kConditionCount> conditions_{};
    engine::Button* btnStart_ = nullptr;
    TipWindow* tip_ = nullptr;
    float stageClearConditionTop_ = 128;
    float stageClearConditionBottom_ = -157;
};
