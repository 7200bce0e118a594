// The stage screen's counters: clicks left with their warning beat, the gem and mine goals, the gold
// text and the star gauge with its moving bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "board/StageInfo.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Time.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/fx/Animator.h"
#include "stage/ClearConditionUiManager.h"
#include "stage/GameStageGold.h"
#include "stage/ProgressBar.h"
#include "stage/ProgressGauge.h"
#include "tests/stage/StageTestSupport.h"

namespace {

using stagetest::MakeImage;
using stagetest::MakeText;

// Drives the goal and click counters by hand, without a scene: the constructor wires a
// ClearConditionUiManager to freshly made texts, images and a warning animator. A test first edits
// level_, then calls Start(), which builds a StageInfo on that level data and hands it to Init.
// After that it changes the StageInfo, calls UpdateUI and reads the widgets back. The gold and
// gauge fixtures further down work the same way on their own components, with a HeadlessRunner
// supplying the frames that fades, blinks and bar steps need.
class ClearConditionTest : public ::testing::Test {
protected:
    ClearConditionTest() {
        level_.level = 1;
        level_.x = 3;
        level_.y = 3;
        level_.click = 20;
        engine::GameObject* root = engine::GameObject::Create("Conditions");
        ui_ = root->AddComponent<ClearConditionUiManager>();
        clicks_ = MakeText("ClickCount", root);
        warning_ = engine::GameObject::Create("Warning", root);
        warningAni_ = warning_->AddComponent<engine::Animator>();
        // The clip's name matters: the warning test compares it with CurrentState(). Because it
        // loops, IsPlaying() does not turn false after the clip's one second.
        engine::AnimationClip clip;
        clip.name = "ClickWarning";
        clip.length = 1.0f;
        clip.loop = true;
        warningAni_->AddClip(clip);
        ui_->SetClickCount(clicks_, warning_);
        gem_ = MakeCounter("GemCount", root);
        mine_ = MakeCounter("MineCount", root);
        ui_->SetGemCounter(gem_);
        ui_->SetMineCounter(mine_);
        ui_->SetOverCountColor(over_);
    }

    // Text and icon hang under the back image's object, so switching that one object off hides the
    // whole counter. Shown() therefore looks at the back alone.
    static ClearConditionUiManager::Counter MakeCounter(const std::string& name, engine::GameObject* root) {
        ClearConditionUiManager::Counter c;
        c.back = MakeImage(name, root);
        c.text = MakeText(name + "Text", &c.back->gameObject());
        c.icon = MakeImage(name + "Icon", &c.back->gameObject());
        return c;
    }

    // Set the level_ fields before calling this. A second call replaces si_ and destroys the old
    // StageInfo, so a reference from an earlier call must not be used again; the widgets and ui_
    // stay the same.
    StageInfo& Start() {
        si_ = std::make_unique<StageInfo>(&level_, nullptr);
        ui_->Init(*si_);
        return *si_;
    }

    static bool Shown(const ClearConditionUiManager::Counter& c) { return c.back->gameObject().activeSelf(); }

    // Declared first, so the runner exists before the constructor body creates game objects and is
    // destroyed after the other members. For the same reason level_ outlives si_, which was given
    // its address.
    engine::HeadlessRunner runner_;
    StageLevelData level_;
    std::unique_ptr<StageInfo> si_;
    ClearConditionUiManager* ui_ = nullptr;
    engine::Text* clicks_ = nullptr;
    engine::GameObject* warning_ = nullptr;
    engine::Animator* warningAni_ = nullptr;
    ClearConditionUiManager::Counter gem_, mine_;
    const engine::Color over_{1, 0.5f, 0, 1};
};

TEST_F(ClearConditionTest, InitShowsClicksAndGoalsAndHidesAbsentGoals) {
    level_.gem = 5;
    level_.mine = 0;
    Start();
    EXPECT_EQ(clicks_->text(), "20");
    EXPECT_TRUE(Shown(gem_));
    EXPECT_EQ(gem_.text->text(), "5");
    EXPECT_FALSE(Shown(mine_));
    EXPECT_EQ(mine_.text->text(), "");
    // Nothing has been tallied yet, and the beat starts with direction -1, the one towards white.
    // The pulse test below depends on that start: its first step goes past white and turns round.
    EXPECT_EQ(ui_->ScoringGem_(), 0);
    EXPECT_EQ(ui_->BeatColorDir(), -1);
}

// With a goal of 0 the counter has nothing to count down, so it stays hidden until something is
// found. One gem over a goal of 0 reads "+1".
TEST_F(ClearConditionTest, AHiddenCounterFadesInWithTheFirstFindAndShowsItAboveTheGoal) {
    level_.gem = 0;
    StageInfo& si = Start();
    ui_->UpdateUI(si);
    EXPECT_FALSE(Shown(gem_));  // nothing found yet
    si.AddFindGem(1);
    ui_->UpdateUI(si);
    EXPECT_TRUE(Shown(gem_));
    EXPECT_EQ(gem_.text->text(), "+1");
    EXPECT_FLOAT_EQ(gem_.back->color().a, 0.0f);
    // After 0.2 s the fade must merely have begun, which leaves its curve open. The further 1.0 s
    // brings it to its end value.
    runner_.RunFor(0.2);
    EXPECT_GT(gem_.icon->color().a, 0.0f);
    runner_.RunFor(1.0);
    // It ends at 0.9, not 1.
    EXPECT_FLOAT_EQ(gem_.back->color().a, 0.9f);
    EXPECT_FLOAT_EQ(gem_.icon->color().a, 0.9f);
    EXPECT_FLOAT_EQ(gem_.text->color().a, 0.9f);
    const engine::Color c = gem_.text->color();
    // The text's own alpha is 0.9 by now, so it is replaced by 1 to compare just the red, green
    // and blue parts with over_.
    EXPECT_EQ((engine::Color{c.r, c.g, c.b, 1}), over_);
}

// Below the goal the text is what is still missing: 5 - 3 = 2, in white. Past it the surplus
// appears with a plus sign in the over-count colour: 3 + 4 = 7 found, 7 - 5 = 2, so "+2".
TEST_F(ClearConditionTest, CountsDownToTheGoalThenAboveItUntilTheTallyTakesThem) {
    level_.gem = 5;
    StageInfo& si = Start();
    si.AddFindGem(3);
    ui_->UpdateUI(si);
    EXPECT_EQ(gem_.text->text(), "2");
    EXPECT_EQ(gem_.text->color(), engine::Color::White());
    si.AddFindGem(4);
    ui_->UpdateUI(si);
    EXPECT_EQ(gem_.text->text(), "+2");
    EXPECT_EQ(gem_.text->color(), over_);
    // The tally's share is taken off the surplus: 7 - 5 - 2 = 0. A surplus of nothing is written
    // "0", without the plus sign.
    ui_->SetScoringGem_(2);
    ui_->UpdateUI(si);
    EXPECT_EQ(gem_.text->text(), "0");
    EXPECT_EQ(gem_.text->color(), over_);  // keeps the colour
}

// Three exploded mines against a goal of two give "+1", and one taken by the mine tally brings it
// to "0". The mine tally is set through its own setter, separate from the gem one.
TEST_F(ClearConditionTest, TheMineCounterWorksTheSameWithItsOwnTally) {
    level_.mine = 2;
    StageInfo& si = Start();
    si.AddExplodeMine(3);
    ui_->UpdateUI(si);
    EXPECT_EQ(mine_.text->text(), "+1");
    ui_->SetScoringMine_(1);
    ui_->UpdateUI(si);
    EXPECT_EQ(mine_.text->text(), "0");
}

// The warning runs from 5 clicks down to 1, and each click fewer adds 0.2 to the speed: 1 + 0.2 *
// (5 - left), so 3 left gives 1.4 and 1 left gives 1.8. The gem goal of 5 is never met here, as a
// met goal would switch the warning off.
TEST_F(ClearConditionTest, TheWarningBeatsFasterAsFewerClicksRemain) {
    level_.gem = 5;
    const struct {
        int left;
        bool warn;
        float speed;
    } cases[] = {{6, false, 0}, {5, true, 1.0f}, {3, true, 1.4f}, {1, true, 1.8f}, {0, false, 0}};
    // The cases share one ui_ and one warning object, so their order counts. The last one, 0
    // clicks, follows a case with the warning on and thus shows that it is switched off again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        level_.click = c.left;
        StageInfo& si = Start();
        ui_->UpdateUI(si);
        EXPECT_EQ(warning_->activeSelf(), c.warn);
        if (c.warn) {
            EXPECT_FLOAT_EQ(warningAni_->speed, c.speed);
            EXPECT_EQ(warningAni_->CurrentState(), "ClickWarning");
            EXPECT_TRUE(warningAni_->IsPlaying());
        } else {
            // Without a warning the number must be back to plain white at normal size, with no
            // trace of a half-finished beat.
            EXPECT_EQ(clicks_->color(), engine::Color::White());
            EXPECT_EQ(clicks_->transform().localScale(), (engine::Vector3{1, 1, 1}));
        }
    }
}

// Two clicks left would keep the warning on, but the one gem asked for has been found. The next
// UpdateUI switches the warning off and restores the white number, although the click count has
// not changed.
TEST_F(ClearConditionTest, AMetGoalStopsTheWarning) {
    level_.gem = 1;
    level_.click = 2;
    StageInfo& si = Start();
    ui_->UpdateUI(si);
    EXPECT_TRUE(warning_->activeSelf());
    si.AddFindGem(1);
    ui_->UpdateUI(si);
    EXPECT_FALSE(warning_->activeSelf());
    EXPECT_EQ(clicks_->color(), engine::Color::White());
}

// Calls ClickCountBeat directly, so each call is one step of the pulse and no clip timing is
// involved. Green and blue move together by 0.2 while red stays at 1; direction 1 leads to red and
// -1 to white.
TEST_F(ClearConditionTest, TheNumberPulsesBetweenWhiteAndRed) {
    level_.gem = 1;
    level_.click = 1;
    StageInfo& si = Start();
    // From white the first step overshoots: back to 1 and the direction turns.
    ui_->ClickCountBeat(si.RemainClickCount());
    EXPECT_EQ(ui_->BeatColorDir(), 1);
    EXPECT_FLOAT_EQ(clicks_->color().b, 1.0f);
    // The size is worked out from the value before it is limited to 1: 1 + 0.2 = 1.2, which gives
    // 1.5 - 0.5 * 1.2 = 0.9. For that one step the number is a little smaller than normal, though
    // its colour is plain white.
    EXPECT_FLOAT_EQ(clicks_->transform().localScale().x, 1.5f - 0.5f * 1.2f);
    std::vector<float> blues, scales;
    // Five steps of 0.2 lead from white to red, so twelve are enough to see the turn and part of
    // the way back.
    for (int i = 0; i < 12; ++i) {
        ui_->ClickCountBeat(1);
        blues.push_back(clicks_->color().b);
        scales.push_back(clicks_->transform().localScale().y);
        EXPECT_FLOAT_EQ(clicks_->color().g, clicks_->color().b);
        EXPECT_FLOAT_EQ(clicks_->color().r, 1.0f);
        EXPECT_GE(blues.back(), 0.0f);
        EXPECT_LE(blues.back(), 1.0f);
    }
    // 0.8, 0.6, 0.4 … down to red, then back up towards white.
    EXPECT_NEAR(blues[0], 0.8f, 1e-5);
    EXPECT_NEAR(blues[1], 0.6f, 1e-5);
    EXPECT_NEAR(blues[2], 0.4f, 1e-5);
    // min_element gives the first of equal values. Comparing with the value two steps later leaves
    // room for a step spent on the turn itself, and the assertion before it keeps that index
    // inside the list.
    const auto lowest = std::min_element(blues.begin(), blues.end()) - blues.begin();
    EXPECT_LE(blues[static_cast<std::size_t>(lowest)], 0.2f + 1e-5f);
    ASSERT_LT(lowest + 2, static_cast<long>(blues.size()));
    EXPECT_GT(blues[static_cast<std::size_t>(lowest) + 2], blues[static_cast<std::size_t>(lowest)]);
    // Bigger as it reddens.
    EXPECT_NEAR(scales[0], 1.1f, 1e-5);
    // The same formula with blue at 0.4: 1.5 - 0.5 * 0.4 = 1.3. For the first step it was 1.5 -
    // 0.5 * 0.8 = 1.1.
    EXPECT_NEAR(scales[2], 1.3f, 1e-5);
}

// UpdateUI may run many times while the warning is on. A restart would set the clip's time back to
// 0, so more than 0.4 after half a second proves it ran on; the clip lasts 1 s and has not wrapped
// round yet.
TEST_F(ClearConditionTest, TheWarningClipIsNotRestartedByEveryRefresh) {
    level_.gem = 1;
    level_.click = 3;
    StageInfo& si = Start();
    ui_->UpdateUI(si);
    runner_.RunFor(0.5);
    ui_->UpdateUI(si);
    EXPECT_GT(warningAni_->time(), 0.4f);
}

class GoldTest : public ::testing::Test {
protected:
    GoldTest() {
        engine::GameObject* root = engine::GameObject::Create("Gold");
        gold_ = root->AddComponent<GameStageGold>();
        text_ = MakeText("GoldText", root);
        caution_ = MakeText("Caution", root);
        gold_->SetTexts(text_, caution_);
    }
    engine::HeadlessRunner runner_;
    GameStageGold* gold_ = nullptr;
    engine::Text* text_ = nullptr;
    engine::Text* caution_ = nullptr;
};

// 999 and 1000 stand on either side of the first separator. Show's second argument asks for the
// caution, which must stay hidden when it is false.
TEST_F(GoldTest, ThousandsSeparatorsAndAPlainZero) {
    const struct {
        int gold;
        const char* shown;
    } cases[] = {{1200000, "1,200,000"}, {0, "0"}, {999, "999"}, {1000, "1,000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gold);
        gold_->Show(c.gold, false);
        EXPECT_EQ(text_->text(), c.shown);
        EXPECT_FALSE(caution_->gameObject().activeSelf());
    }
}

TEST_F(GoldTest, TheCautionBlinksFiveTimesOnlyTheFirstTimeThenStays) {
    gold_->Show(10, true);
    std::vector<bool> seen;
    for (int f = 0; f < 60 * 8; ++f) {
        gold_->Show(10, true);  // as every refresh does while the condition holds
        // Records changes only, not frames, so the expected list does not depend on how long each
        // blink lasts. Showing the caution again in each frame must not start the blinking afresh.
        // One initial "on" and five off/on pairs make eleven entries.
        if (seen.empty() || seen.back() != caution_->gameObject().activeSelf())
            seen.push_back(caution_->gameObject().activeSelf());
        runner_.StepFrame();
    }
    // on, off five times, then on for good.
    const std::vector<bool> expected{true, false, true, false, true, false, true, false, true, false, true};
    EXPECT_EQ(seen, expected);
    gold_->Show(10, false);
    EXPECT_FALSE(caution_->gameObject().activeSelf());
    gold_->Show(10, true);  // no second blink: it just stays hidden until shown by a new screen
    runner_.RunFor(1.5);
    EXPECT_FALSE(caution_->gameObject().activeSelf());
}

// The gauge is 340 wide with a margin of 20 on both sides, which leaves 300 for the bar.
// InitProgress takes the three star thresholds, UpdateBar sets a goal value, and the bar then
// walks its fill there over several frames.
class GaugeTest : public ::testing::Test {
protected:
    GaugeTest() {
        engine::GameObject* root = engine::GameObject::Create("Gauge");
        root->AddComponent<engine::Image>()->size = {340, 30};
        gauge_ = root->AddComponent<ProgressGauge>();
        bar_ = engine::GameObject::Create("Bar", root)->AddComponent<ProgressBar>();
        fill_ = bar_->gameObject().AddComponent<engine::Image>();
        bar_->SetImage(fill_);
        gauge_->SetBar(bar_);
        for (int i = 0; i < 3; ++i) {
            marks_[static_cast<std::size_t>(i)] = MakeImage("Mark" + std::to_string(i), root);
            // The y of 12 and z of -1 are there to be kept: InitProgress may move a mark sideways
            // only, and the placement test reads both back.
            marks_[static_cast<std::size_t>(i)]->transform().SetLocalPosition({0, 12, -1});
        }
        gauge_->SetLines(marks_);
        gauge_->SetMargin(20);
        gauge_->SetLineOnEffect(&lineFx_);
        gauge_->SetStarOnSprite(engine::SpriteLibrary::Get("SmallStarOn"));
    }

    // Fill amounts before the change and after each step, until the bar rests.
    std::vector<float> Track(const std::function<void()>& change) {
        // Holds the amount before the change, so a list has one entry more than there were visible
        // steps. Equal neighbours are left out: frames spent waiting add nothing, nor do steps
        // that leave a limited fill where it was.
        std::vector<float> fills{fill_->fillAmount()};
        change();
        if (fill_->fillAmount() != fills.back())
            fills.push_back(fill_->fillAmount());
        // At most 600 frames, ten seconds at 60 a second. A bar that never rests then fails the
        // check below instead of hanging the test.
        for (int f = 0; f < 600 && bar_->Moving(); ++f) {
            runner_.StepFrame();
            if (fill_->fillAmount() != fills.back())
                fills.push_back(fill_->fillAmount());
        }
        EXPECT_FALSE(bar_->Moving());
        return fills;
    }

    engine::HeadlessRunner runner_;
    engine::Template lineFx_{"LineOn", nullptr};
    ProgressGauge* gauge_ = nullptr;
    ProgressBar* bar_ = nullptr;
    engine::Image* fill_ = nullptr;
    std::array<engine::Image*, 3> marks_{};
};

// A mark's x is its share of 300, counted from the left end at -150: 1000 / 3000 gives 100 - 150 =
// -50, 2000 / 3000 gives 50, and the last sits at the right end, 150. The third threshold is also
// the bar's maximum, and its smallest step is a twentieth of that, 3000 / 20 = 150.
TEST_F(GaugeTest, MarksSitAtTheirShareOfTheUsableWidth) {
    gauge_->InitProgress(1000, 2000, 3000);
    EXPECT_FLOAT_EQ(gauge_->BaseWidth(), 300.0f);
    // The first mark is a third of the usable width from its left end.
    EXPECT_FLOAT_EQ(marks_[0]->transform().localPosition().x - (-150.0f), 100.0f);
    EXPECT_FLOAT_EQ(marks_[1]->transform().localPosition().x, 50.0f);
    EXPECT_FLOAT_EQ(marks_[2]->transform().localPosition().x, 150.0f);
    EXPECT_FLOAT_EQ(marks_[2]->transform().localPosition().y, 12.0f);
    EXPECT_FLOAT_EQ(marks_[2]->transform().localPosition().z, -1.0f);
    EXPECT_EQ(bar_->MaxValue(), 3000);
    EXPECT_EQ(bar_->DeltaValueMin(), 150);
}

// 2500 / 150 is a little over 16, so sixteen full steps reach 2400 and a shorter last one covers
// the remaining 100. The bar must land on 2500 exactly rather than pass it.
TEST_F(GaugeTest, AJumpOf2500MovesInSixteenStepsOf150ThenLands) {
    gauge_->InitProgress(1000, 2000, 3000);
    const std::vector<float> fills = Track([&] { gauge_->UpdateBar(2500); });
    ASSERT_EQ(fills.size(), 18u);  // the start, 16 steps, the landing
    for (int i = 1; i <= 16; ++i)
        EXPECT_NEAR(fills[static_cast<std::size_t>(i)], 150.0f * i / 3000, 1e-6) << i;
    EXPECT_NEAR(fills.back(), 2500.0f / 3000, 1e-6);
}

// 3000 / 150 = 20 steps, plus the starting amount, makes 21 entries. A value below zero is kept as
// it is in CurValue(), and just the fill is limited, so the bar shows 0 while its value is -600.
TEST_F(GaugeTest, AJumpToTheTopMovesInTwentyStepsAndAHugeOneStillInTwenty) {
    gauge_->InitProgress(1000, 2000, 3000);
    std::vector<float> fills = Track([&] { gauge_->UpdateBar(3000); });
    ASSERT_EQ(fills.size(), 21u);
    EXPECT_FLOAT_EQ(fills.back(), 1.0f);
    // Going down takes its steps as well, and the fill never leaves 0 … 1.
    fills = Track([&] { gauge_->UpdateBar(-600); });
    EXPECT_FLOAT_EQ(fills.back(), 0.0f);
    EXPECT_EQ(bar_->CurValue(), -600);
}

// Each step takes 3 frames of 1/60 s, that is 0.05 s. A rise of 300 is two steps of 150, so the
// bar rests after 0.1 s.
TEST_F(GaugeTest, EachStepWaitsFiveHundredthsOfASecond) {
    gauge_->InitProgress(1000, 2000, 3000);
    const double start = engine::Time::time();
    gauge_->UpdateBar(300);  // two steps
    ASSERT_TRUE(runner_.RunUntil([&] { return !bar_->Moving(); }, 2));
    EXPECT_NEAR(engine::Time::time() - start, 2 * 3 / 60.0, 1e-6);
}

// The new goal arrives after one frame, while the bar is still on its way to 600, and replaces it:
// 1200 / 3000 = 0.4. Setting 1200 again starts no movement. AddValue counts from the current
// value, so 1200 + 300 = 1500 gives 0.5.
TEST_F(GaugeTest, AValueSetWhileMovingIsReachedTooAndAnEqualOneIsIgnored) {
    gauge_->InitProgress(1000, 2000, 3000);
    gauge_->UpdateBar(600);
    runner_.StepFrame();
    Track([&] { gauge_->UpdateBar(1200); });
    EXPECT_NEAR(fill_->fillAmount(), 0.4f, 1e-6);
    bar_->SetValue(1200);
    EXPECT_FALSE(bar_->Moving());
    Track([&] { bar_->AddValue(300); });
    EXPECT_NEAR(fill_->fillAmount(), 0.5f, 1e-6);
}

// Marks are numbered 0 to 2, so 3 and -1 must be ignored rather than reach outside the array. The
// second call for mark 1 finds it lit already and must not add another effect.
TEST_F(GaugeTest, AMarkLightsOnceWithItsEffectAtItsPlace) {
    gauge_->InitProgress(1000, 2000, 3000);
    gauge_->StarPointOn(1);
    gauge_->StarPointOn(1);
    gauge_->StarPointOn(3);
    gauge_->StarPointOn(-1);
    EXPECT_TRUE(gauge_->IsStarOn(1));
    EXPECT_FALSE(gauge_->IsStarOn(0));
    EXPECT_EQ(marks_[1]->sprite(), engine::SpriteLibrary::Get("SmallStarOn"));
    int effects = 0;
    engine::GameObject& g = gauge_->gameObject();
    // The effect is recognised by its template's name among the gauge's children. Later siblings
    // are drawn on top, so the mark has to be the very next child.
    for (int i = 0; i < g.childCount(); ++i)
        if (g.GetChild(i)->name() == "LineOn") {
            ++effects;
            EXPECT_EQ(g.GetChild(i)->transform().localPosition(), marks_[1]->transform().localPosition());
            EXPECT_EQ(g.GetChild(i + 1), &marks_[1]->gameObject());  // drawn just below the mark
        }
    EXPECT_EQ(effects, 1);
}

// The third threshold is what the fill is divided by. With 0 there is no share to show, so the
// fill must stay at 0, and the bar must still come to rest.
TEST_F(GaugeTest, AGaugeWithoutAThirdThresholdStaysEmpty) {
    gauge_->InitProgress(0, 0, 0);
    Track([&] { gauge_->UpdateBar(500); });
    EXPECT_FLOAT_EQ(fill_->fillAmount(), 0.0f);
}

}  // namespace
