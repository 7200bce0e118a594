// The clicks left and the gem and mine goal counters of the stage screen.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class StageInfo;

class ClearConditionUiManager : public engine::Component {
public:
    struct Counter {
        engine::Image* back = nullptr;  // its object is the counter that shows and hides
        engine::Text* text = nullptr;
        engine::Image* icon = nullptr;
    };

    void SetClickCount(engine::Text* text, engine::GameObject* warning) {
        clickCount_ = text;
        clickCountWarning_ = warning;
    }
    void SetGemCounter(Counter c) { gem_ = c; }
    void SetMineCounter(Counter c) { mine_ = c; }
    void SetOverCountColor(engine::Color c) { overCountColor_ = c; }

    void Init(StageInfo& si);
    void UpdateUI(StageInfo& si);
    void ClickCountBeat(int count);
    void UpdateFoundGemCount(int found) { UpdateFoundCount(gem_, goalGemCount_ + scoringGem_, found); }
    void UpdateFoundMineCount(int found) { UpdateFoundCount(mine_, goalMineCount_ + scoringMine_, found); }

    // Gems and mines above the goal that the end tally has turned into points.
    int ScoringGem_() const { return scoringGem_; }
    void SetScoringGem_(int v) { scoringGem_ = v; }
    int ScoringMine_() const { return scoringMine_; }
    void SetScoringMine_(int v) { scoringMine_ = v; }

    int BeatColorDir() const { return beatColorDir_; }
    engine::Color OverCountColor() const { return overCountColor_; }

private:
    void UpdateFoundCount(Counter& c, int goal, int found);
    engine::Routine FadeIn(Counter c);
    static void SetCounterAlpha(const Counter& c, float a);

    engine::Text* clickCount_ = nullptr;
    engine::GameObject* clickCountWarning_ = nullptr;  // with an animator playing "ClickWarning"
    Counter gem_;
    Counter mine_;
    engine::Color overCountColor_{1, 0.85f, 0.2f, 1};
    int goalGemCount_ = 0;
    int goalMineCount_ = 0;
    int beatColorDir_ = -1;
    StageInfo* stageInfo_ = nullptr;
    int scoringGem_ = 0;
    int scoringMine_ = 0;
};
