// The goal window's layout and its single release of the first turn, and the pause window.
#include <gtest/gtest.h>

#include <string>

#include "board/MainBoard.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "stage/GoalWindow.h"
#include "stage/PauseWindow.h"
#include "tests/stage/StageTestSupport.h"

namespace {

using stagetest::MakeText;

// Tests two windows on a headless engine: one that lays out goal lines and releases the first
// turn, and one that offers resume and exit. The fixture wires a goal window to a board that is
// kept inactive, so a request made by the window stays readable through Requested(). The layout
// tests call Init and read back positions and texts; the timing tests show the window first, call
// Init, then let the runner advance time or click the body's button. The pause test builds its own
// runner and window.
class GoalWindowTest : public ::testing::Test {
protected:
    GoalWindowTest() {
        // A board that never starts: requests wait in its state manager.
        engine::GameObject* boardObj = engine::GameObject::Create("Board");
        boardObj->SetActive(false);
        board_ = boardObj->AddComponent<MainBoard>();
        engine::GameObject* root = engine::GameObject::Create("GoalWindow");
        window_ = root->AddComponent<GoalWindow>();
        body_ = engine::GameObject::Create("Body", root);
        tap_ = body_->AddComponent<engine::Button>();
        score_ = MakeText("Score", body_);
        gem_ = MakeText("Gem", body_);
        mine_ = MakeText("Mine", body_);
        // No expected layout has y at 999, so a shown line that Init failed to place is caught; x
        // 40 and z -2 are there to be found unchanged.
        for (engine::Text* t : {score_, gem_, mine_})
            t->transform().SetLocalPosition({40, 999, -2});
        window_->SetBackPanel(body_);
        window_->SetTexts(score_, gem_, mine_);
        window_->SetBoard(board_);
    }
    StageState Requested() const { return board_->StateManager().Next(); }

    engine::HeadlessRunner runner_;
    MainBoard* board_ = nullptr;
    GoalWindow* window_ = nullptr;
    engine::GameObject* body_ = nullptr;
    engine::Button* tap_ = nullptr;
    engine::Text* score_ = nullptr;
    engine::Text* gem_ = nullptr;
    engine::Text* mine_ = nullptr;
};

// The n shown lines divide a height of 290 below y = 100 into n + 1 equal gaps, and line k sits at
// 100 - k * 290 / (n + 1). One line gives 100 - 145 = -45; three lines give steps of 72.5.
TEST_F(GoalWindowTest, LinesAreSpreadTopDownSkippingAbsentGoals) {
    const struct {
        const char* name;
        int score, gem, mine;
        bool showScore, showGem, showMine;
        float yScore, yGem, yMine;  // for the lines shown
    } cases[] = {
        {"gems and mines", 0, 5, 3, false, true, true, 0, 100 - 290.0f / 3, 100 - 2 * 290.0f / 3},
        {"only a score", 2500, 0, 0, true, false, false, -45, 0, 0},
        {"all three", 1000, 2, 1, true, true, true, 100 - 72.5f, 100 - 145.0f, 100 - 217.5f},
        {"nothing", 0, 0, 0, false, false, false, 0, 0, 0},
    };
    // One window runs through all the cases, so Init must also bring back lines that an earlier
    // case hid: the score is hidden, shown, shown and hidden again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window_->Init(c.score, c.gem, c.mine);
        EXPECT_EQ(score_->gameObject().activeSelf(), c.showScore);
        EXPECT_EQ(gem_->gameObject().activeSelf(), c.showGem);
        EXPECT_EQ(mine_->gameObject().activeSelf(), c.showMine);
        if (c.showScore) {
            EXPECT_FLOAT_EQ(score_->transform().localPosition().y, c.yScore);
        }
        if (c.showGem) {
            EXPECT_FLOAT_EQ(gem_->transform().localPosition().y, c.yGem);
        }
        if (c.showMine) {
            EXPECT_FLOAT_EQ(mine_->transform().localPosition().y, c.yMine);
        }
    }
    // These values come from the "all three" case: the last case hides the lines but leaves their
    // texts and positions alone.
    EXPECT_EQ(score_->text(), "1,000");
    EXPECT_EQ(gem_->text(), "2");
    EXPECT_EQ(mine_->text(), "1");
    EXPECT_FLOAT_EQ(mine_->transform().localPosition().x, 40);  // x and z are kept
    EXPECT_FLOAT_EQ(mine_->transform().localPosition().z, -2);
}

// Worked in plain numbers: 290 / 3 is 96.67, so the gems sit at 100 - 96.67 = 3.33 and the mines
// at 100 - 193.33 = -93.33.
TEST_F(GoalWindowTest, FiveGemsAndThreeMinesSplitTheHeightInThirds) {
    window_->Init(0, 5, 3);
    EXPECT_NEAR(gem_->transform().localPosition().y, 3.33f, 0.01f);
    EXPECT_NEAR(mine_->transform().localPosition().y, -93.33f, 0.01f);
}

TEST_F(GoalWindowTest, ATapStartsTheFirstTurnAtOnceAndTheTimerThenDoesNothing) {
    window_->WindowShowHide(true);
    window_->Init(0, 5, 0);
    runner_.RunFor(1.0);
    EXPECT_EQ(Requested(), StageState::None);
    tap_->Click();
    EXPECT_EQ(Requested(), StageState::ClickCountCheck);
    EXPECT_FALSE(window_->IsActive());
    // Any further request would override the pending one and say so.
    stagetest::GameLog log;
    // With the second already run this makes 3.5 s since Init, past the 3 s at which an untouched
    // window closes itself.
    runner_.RunFor(2.5);
    tap_->Click();  // a second tap on the hidden body
    // Calling the handler directly keeps the check independent of whether the button of a hidden
    // body still passes clicks on.
    window_->OnClickPanel();
    EXPECT_EQ(Requested(), StageState::ClickCountCheck);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GoalWindowTest, WithoutATapItClosesItselfAfterThreeSeconds) {
    window_->WindowShowHide(true);
    const double start = engine::Time::time();
    window_->Init(100, 0, 0);
    ASSERT_TRUE(runner_.RunUntil([&] { return !window_->IsActive(); }, 5));
    // The close is seen only between frames, so the tolerance is one frame at 60 per second plus a
    // little for rounding.
    EXPECT_NEAR(engine::Time::time() - start, 3.0, 1.0 / 60 + 1e-6);
    EXPECT_EQ(Requested(), StageState::ClickCountCheck);
}

TEST(PauseWindowTest, ResumeHidesAndExitRunsTheSceneHandlersInOrder) {
    engine::HeadlessRunner runner;
    engine::GameObject* root = engine::GameObject::Create("PauseWindow");
    auto* window = root->AddComponent<PauseWindow>();
    engine::GameObject* panel = engine::GameObject::Create("Panel", root);
    auto* resume = engine::GameObject::Create("Resume", panel)->AddComponent<engine::Button>();
    auto* exit = engine::GameObject::Create("Exit", panel)->AddComponent<engine::Button>();
    window->SetPanel(panel);
    window->SetButtons(resume, exit);
    std::string calls;
    window->exitGameButtonClickEvent.push_back([&] { calls += "a"; });
    window->exitGameButtonClickEvent.push_back([&] { calls += "b"; });
    window->WindowShowHide(true);
    EXPECT_TRUE(window->IsActive());
    // Exit goes before Resume because Resume hides the panel that holds both buttons.
    exit->Click();
    EXPECT_EQ(calls, "ab");
    resume->Click();
    EXPECT_FALSE(window->IsActive());
    EXPECT_TRUE(root->activeSelf());  // only the panel hides
}

}  // namespace
