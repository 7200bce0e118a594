// The score display: reported points counted up in steps of 0.02 s, star marks lit as the count
// passes them, and the final animation that tells the screen the stage is over.
#include "board/ScoreManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/StageInfo.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Time.h"
#include "engine/fx/Animator.h"
#include "stage/AnimationEffect.h"
#include "stage/ProgressBar.h"
#include "stage/ProgressGauge.h"
#include "tests/stage/StageTestSupport.h"

namespace {

using stagetest::MakeImage;
using stagetest::MakeText;

// Stands in for the screen as the owner of the final animation: it keeps each report in order, so
// a test can check both that none came early and how many came.
class Reports : public engine::Component, public IEffectOwner {
public:
    void OnDestroyEffectObject(EffectType et, int eVal) override { got.push_back({et, eVal}); }
    std::vector<std::pair<EffectType, int>> got;
};

class ScoreManagerTest : public ::testing::Test {
protected:
    ScoreManagerTest() {
        level_.level = 3;
        level_.x = 3;
        level_.y = 3;
        level_.star1p = 1000;
        level_.star2p = 2000;
        level_.star3p = 3000;
    }

    // The display with its texts, gauge and final animation; Init runs with the level as it is then.
    void Build() {
        // Builds a whole new display and points the members at it, so a test can call it again for
        // a fresh start. Changes to level_ have to be made before the call.
        si_ = std::make_unique<StageInfo>(&level_, nullptr);
        engine::GameObject* root = engine::GameObject::Create("Score");
        goal_ = MakeText("Goal", root);
        score_ = MakeText("ScoreText", root);
        scoreFx_ = MakeText("ScoreFx", root);
        engine::GameObject* gaugeObj = engine::GameObject::Create("Gauge", root);
        gaugeObj->AddComponent<engine::Image>()->size = {320, 20};
        gauge_ = gaugeObj->AddComponent<ProgressGauge>();
        bar_ = engine::GameObject::Create("Bar", gaugeObj)->AddComponent<ProgressBar>();
        bar_->SetImage(bar_->gameObject().AddComponent<engine::Image>());
        gauge_->SetBar(bar_);
        gauge_->SetLines({MakeImage("L0", gaugeObj), MakeImage("L1", gaugeObj), MakeImage("L2", gaugeObj)});
        gauge_->SetMargin(10);
        sm_ = root->AddComponent<ScoreManager>();
        sm_->SetTexts(goal_, score_, scoreFx_);
        sm_->SetGauge(gauge_);
        ani_ = root->AddComponent<engine::Animator>();
        engine::AnimationClip clip;
        clip.name = "ScoreUp";
        clip.length = 1.0f;
        // The event at the very end of the clip is what leads to the owner's report; with
        // SetDestroySelf(false) below, the display outlives it.
        clip.events.push_back({1.0f, "DestroySelf", 0});
        ani_->AddClip(clip);
        auto* fx = root->AddComponent<AnimationEffect>();
        fx->SetDestroySelf(false);  // the display stays
        owner_ = engine::GameObject::Create("Screen")->AddComponent<Reports>();
        // Comes last, since it fills in the texts and the gauge handed over above.
        sm_->Init(*si_, owner_);
    }

    // Runs frames until the counting ends and returns every distinct score text shown on the way.
    std::vector<std::string> CountThrough(int report) {
        // AddPoint raises the stage's total, ChangeDisplayScore reports the change to the display,
        // and UpdateUI starts the count. With the total alone, nothing would be counted.
        si_->AddPoint(report);
        sm_->ChangeDisplayScore(report);
        std::vector<std::string> shown{score_->text()};
        sm_->UpdateUI(*si_);  // the first step shows at once
        if (score_->text() != shown.back())
            shown.push_back(score_->text());
        // The 600 frames are a limit of ten seconds, so a count that never ends fails below
        // instead of hanging the test.
        for (int f = 0; f < 600 && sm_->ScoreCounting(); ++f) {
            runner_.StepFrame();
            if (score_->text() != shown.back())
                shown.push_back(score_->text());
        }
        EXPECT_FALSE(sm_->ScoreCounting());
        return shown;
    }

    // The texts after `from`, which is itself left out: Steps(0, 3, 16) gives "3" to "48". They
    // carry no commas, so they match the display only below 1,000.
    static std::vector<std::string> Steps(int from, int step, int count) {
        std::vector<std::string> v;
        for (int i = 1; i <= count; ++i)
            v.push_back(std::to_string(from + step * i));
        return v;
    }

    // Declared first, so it exists before the other members and is destroyed after them.
    engine::HeadlessRunner runner_;
    StageLevelData level_;
    std::unique_ptr<StageInfo> si_;
    engine::Text* goal_ = nullptr;
    engine::Text* score_ = nullptr;
    engine::Text* scoreFx_ = nullptr;
    ProgressGauge* gauge_ = nullptr;
    ProgressBar* bar_ = nullptr;
    ScoreManager* sm_ = nullptr;
    engine::Animator* ani_ = nullptr;
    Reports* owner_ = nullptr;
};

TEST_F(ScoreManagerTest, InitShowsTheGoalOnlyWhenThereIsOne) {
    level_.point = 0;
    Build();
    EXPECT_FALSE(goal_->gameObject().activeSelf());
    EXPECT_EQ(score_->text(), "0");
    EXPECT_FALSE(scoreFx_->gameObject().activeSelf());

    level_.point = 1500;
    Build();
    EXPECT_TRUE(goal_->gameObject().activeSelf());
    EXPECT_EQ(goal_->text(), "1,500");
    // The bar's full length is the third star's threshold.
    EXPECT_EQ(bar_->MaxValue(), 3000);
}

// A twentieth of 50 is 2.5 and the step is 3. Sixteen steps reach 48; a seventeenth would give 51,
// past the target, so the display goes straight to 50.
TEST_F(ScoreManagerTest, FiftyPointsCountInSixteenStepsOfThreeThenJump) {
    Build();
    std::vector<std::string> expected{"0"};
    for (const std::string& s : Steps(0, 3, 16))
        expected.push_back(s);
    expected.push_back("50");
    EXPECT_EQ(CountThrough(50), expected);
    EXPECT_EQ(sm_->CurrentScore(), 50);
}

// 600 / 20 = 30 divides evenly, so the twentieth step lands on the target and no jump follows.
TEST_F(ScoreManagerTest, SixHundredPointsCountInTwentyStepsOfThirty) {
    Build();
    std::vector<std::string> expected{"0"};
    for (const std::string& s : Steps(0, 30, 20))
        expected.push_back(s);
    EXPECT_EQ(CountThrough(600), expected);
}

TEST_F(ScoreManagerTest, LargeChangesShowCommasAndTakeTwentySteps) {
    Build();
    const std::vector<std::string> shown = CountThrough(30000);
    // The starting "0" and twenty steps of 30000 / 20 = 1500.
    ASSERT_EQ(shown.size(), 21u);
    EXPECT_EQ(shown[1], "1,500");
    EXPECT_EQ(shown.back(), "30,000");
}

TEST_F(ScoreManagerTest, EachStepTakesTwoHundredthsOfASecond) {
    Build();
    si_->AddPoint(60);
    sm_->ChangeDisplayScore(60);
    const double start = engine::Time::time();
    sm_->UpdateUI(*si_);
    // The step is 60 / 20 = 3, which makes twenty steps. UpdateUI shows the first at once, and the
    // count ends only after the wait that follows the last.
    ASSERT_TRUE(runner_.RunUntil([&] { return !sm_->ScoreCounting(); }, 5));
    // 20 waits of 0.02 s at 1/60 s frames: each lasts two frames.
    EXPECT_NEAR(engine::Time::time() - start, 20 * 2 / 60.0, 1e-6);
}

TEST_F(ScoreManagerTest, PointsReportedWhileCountingAreCountedNext) {
    Build();
    si_->AddPoint(30);
    sm_->ChangeDisplayScore(30);
    sm_->UpdateUI(*si_);
    runner_.RunFrames(3);
    // Only reported, not added to the stage's total, which stays at 30. The display still ends on
    // 39, so it follows the reports and not the total.
    sm_->ChangeDisplayScore(9);
    sm_->UpdateUI(*si_);  // the running count takes it
    ASSERT_TRUE(runner_.RunUntil([&] { return !sm_->ScoreCounting(); }, 5));
    EXPECT_EQ(score_->text(), "39");
    // The running count has used up what was reported, so a later update has nothing left to
    // count.
    EXPECT_EQ(sm_->ChangeValue(), 0);
}

TEST_F(ScoreManagerTest, NothingReportedLeavesTheDisplayAlone) {
    Build();
    si_->AddPoint(500);
    sm_->UpdateUI(*si_);
    EXPECT_FALSE(sm_->ScoreCounting());
    EXPECT_EQ(score_->text(), "0");
    EXPECT_EQ(bar_->CurValue(), 0);
}

TEST_F(ScoreManagerTest, AStepThatReachesOrCrossesAThresholdLightsItsMark) {
    const struct {
        int cur, add;
        // A mark lights when cur <= threshold <= cur + add, both ends included: 997 + 3 just
        // reaches 1000 and 1000 + 3 starts on it, while 996 + 3 stops at 999 and 1001 is already
        // past.
        bool lit0;
    } cases[] = {{997, 3, true}, {996, 3, false}, {1000, 3, true}, {1001, 3, false}, {990, 100, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cur << "+" << c.add);
        // A new display for each case, or a mark lit by an earlier one would still be on.
        Build();
        sm_->CheckStarPoint(c.cur, c.add);
        EXPECT_EQ(gauge_->IsStarOn(0), c.lit0);
        EXPECT_FALSE(gauge_->IsStarOn(1));
    }
}

TEST_F(ScoreManagerTest, TheJumpToTheTargetCanLightAMark) {
    level_.star1p = 49;  // passed only between 48 and 50
    Build();
    // The steps of 3 stop at 48, so only the last change, 48 to 50, can light the mark; it must go
    // through the same check as the steps.
    CountThrough(50);
    EXPECT_TRUE(gauge_->IsStarOn(0));
    EXPECT_FALSE(gauge_->IsStarOn(1));
}

TEST_F(ScoreManagerTest, CountingAcrossAllThresholdsLightsEveryMarkAndFillsTheBar) {
    Build();
    // Steps of 180 land on none of the thresholds: they are crossed from 900 to 1080, from 1980 to
    // 2160 and from 2880 to 3060.
    CountThrough(3600);
    EXPECT_TRUE(gauge_->IsStarOn(0));
    EXPECT_TRUE(gauge_->IsStarOn(1));
    EXPECT_TRUE(gauge_->IsStarOn(2));
    // The bar follows with a movement of its own that may outlast the count. 3600 is above its
    // maximum of 3000, so it has to stop at full.
    ASSERT_TRUE(runner_.RunUntil([&] { return !bar_->Moving(); }, 5));
    EXPECT_FLOAT_EQ(bar_->Fill(), 1.0f);
}

TEST_F(ScoreManagerTest, TheFinalAnimationWaitsForTheCountAndReportsItsEnd) {
    Build();
    si_->AddPoint(90);
    sm_->ChangeDisplayScore(90);
    sm_->UpdateUI(*si_);
    // Asked for while the count runs, the request is only kept; the end of the count starts the
    // animation and clears the flag.
    sm_->SetReadyScoreUpAni(true);  // what the screen does while counting
    runner_.RunFrames(5);
    EXPECT_FALSE(scoreFx_->gameObject().activeSelf());
    ASSERT_TRUE(runner_.RunUntil([&] { return !sm_->ScoreCounting(); }, 5));
    EXPECT_FALSE(sm_->ReadyScoreUpAni());
    EXPECT_TRUE(scoreFx_->gameObject().activeSelf());
    EXPECT_EQ(scoreFx_->text(), "90");
    EXPECT_EQ(ani_->CurrentState(), "ScoreUp");
    // The report belongs to the end of the clip, not to its start.
    EXPECT_TRUE(owner_->got.empty());
    // Just over the clip's length of one second, so the event at its end has fired, and it must
    // have reported exactly once.
    runner_.RunFor(1.1);
    ASSERT_EQ(owner_->got.size(), 1u);
    EXPECT_EQ(owner_->got[0].first, EffectType::EffectType_GameStage_ScoreUp);
}

}  // namespace
