/*
 * Keeps the stage screen's click count and goal counters in step with StageInfo. Init must run
 * first: it stores the goals and the StageInfo pointer that the low-click warning later asks about
 * completion, so that object has to outlive its use here. UpdateUI is the regular refresh: it
 * writes the clicks, advances the warning beat by one step and passes found gems and mines to the
 * shared counter code.
 */
#include "stage/ClearConditionUiManager.h"

#include <string>

#include "board/StageInfo.h"
#include "engine/core/Waits.h"
#include "engine/fx/Animator.h"
#include "util/TextFormat.h"

namespace {

// A counter without a back picture counts as hidden.
bool Shown(const ClearConditionUiManager::Counter& c) { return c.back && c.back->gameObject().activeSelf(); }

void SetShown(const ClearConditionUiManager::Counter& c, bool on) {
    if (c.back)
        c.back->gameObject().SetActive(on);
}

// Texts are set only when they change: the refresh runs ten times a second.
void SetText(engine::Text* t, std::string s) {
    if (t && t->text() != s)
        t->SetText(std::move(s));
}

}  // namespace

void ClearConditionUiManager::Init(StageInfo& si) {
    stageInfo_ = &si;
    goalGemCount_ = si.GoalGem();
    goalMineCount_ = si.GoalMine();
    scoringGem_ = 0;
    scoringMine_ = 0;
    SetText(clickCount_, TextFormat::Format("{0}", si.RemainClickCount()));
    SetText(gem_.text, "");
    SetText(mine_.text, "");
    auto setup = [](Counter& c, int goal) {
        // A kind without a goal starts hidden; UpdateFoundCount brings it in when the first one is
        // found.
        if (goal <= 0) {
            SetShown(c, false);
        } else {
            SetText(c.text, TextFormat::Format("{0}", goal));
        }
    };
    setup(gem_, goalGemCount_);
    setup(mine_, goalMineCount_);
    beatColorDir_ = -1;
}

void ClearConditionUiManager::UpdateUI(StageInfo& si) {
    SetText(clickCount_, TextFormat::Format("{0}", si.RemainClickCount()));
    ClickCountBeat(si.RemainClickCount());
    // Until something is found, the counter keeps the goal text that Init wrote.
    if (si.FindGem() > 0)
        UpdateFoundGemCount(si.FindGem());
    if (si.FindMine() > 0)
        UpdateFoundMineCount(si.FindMine());
}

// Counts down to the goal and then up beyond it: with goal 10, 7 found shows "3", 10 shows "0" and
// 12 shows "+2". The callers add the surplus already turned into points to the goal, so after both
// extra gems are tallied the same 12 shows "0" again.
void ClearConditionUiManager::UpdateFoundCount(Counter& c, int goal, int found) {
    if (c.back && !Shown(c))
        StartRoutine(FadeIn(c));
    const int d = found - goal;
    if (d <= 0) {
        SetText(c.text, TextFormat::Format("{0}", -d));
    } else {
        SetText(c.text, TextFormat::Format("+{0}", d));
        if (c.text) {
            // The over-goal colour keeps the alpha of a fade still running.
            engine::Color col = overCountColor_;
            col.a = c.text->color().a;
            c.text->SetColor(col);
        }
    }
}

void ClearConditionUiManager::SetCounterAlpha(const Counter& c, float a) {
    if (c.back)
        c.back->SetAlpha(a);
    if (c.text)
        c.text->SetAlpha(a);
    if (c.icon)
        c.icon->SetAlpha(a);
}

// Takes the counter by value, so the routine keeps its own copy of the pointers across its waits.
// The ten steps last about half a second.
engine::Routine ClearConditionUiManager::FadeIn(Counter c) {
    SetShown(c, true);
    for (int j = 0; j < 10; ++j) {
        SetCounterAlpha(c, static_cast<float>(j) / 10.0f);
        co_await engine::WaitForSeconds(0.05);
    }
}

void ClearConditionUiManager::ClickCountBeat(int count) {
    if (!clickCount_)
        return;
    // The beat runs for 1 to 5 clicks while the goals are unmet. Leaving out 0 also protects the
    // division by count below.
    if (count > 0 && count <= 5 && stageInfo_ && !stageInfo_->CheckCompleteClearCondition()) {
        if (clickCountWarning_) {
            if (!clickCountWarning_->activeSelf())
                clickCountWarning_->SetActive(true);
            if (auto* ani = clickCountWarning_->GetComponent<engine::Animator>()) {
                // Speed rises from 1.0 with 5 clicks left to 1.8 with 1 left.
                ani->speed = static_cast<float>(5 - count) / 5.0f + 1.0f;
                // Played once and left running: replaying it at every refresh would freeze it.
                if (ani->CurrentState() != "ClickWarning" || !ani->IsPlaying())
                    ani->Play("ClickWarning");
            }
        }
        const engine::Color c = clickCount_->color();
        // The text's own blue value stores where the beat stands, and beatColorDir_ tells which
        // way it moves. A refresh moves it by 0.04 with 5 clicks left and by 0.2 with 1 left, so
        // the beat quickens. From white with direction -1, the first step gives 1.04, which is
        // clamped to 1 and turns the direction.
        float v = c.b - 0.2f / static_cast<float>(count) * static_cast<float>(beatColorDir_);
        // Size runs against colour: normal at white (v = 1), half as large again at red (v = 0).
        const float scale = 1.5f - 0.5f * v;
        if (v < 0) {
            beatColorDir_ = -beatColorDir_;
            v = 0;
        } else if (v > 1) {
            beatColorDir_ = -beatColorDir_;
            v = 1;
        }
        clickCount_->transform().SetLocalScale({scale, scale, 1});
        clickCount_->SetColor({c.r, v, v, c.a});
    } else {
        if (clickCountWarning_ && clickCountWarning_->activeSelf())
            clickCountWarning_->SetActive(false);
        // Back to white and normal size, which is also where the next beat starts.
        clickCount_->SetColor(engine::Color::White());
        clickCount_->transform().SetLocalScale({1, 1, 1});
    }
}
