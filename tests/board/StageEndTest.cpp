// The end of a stage: when it ends, the marked cells opened at the end, the bonus of a won stage,
// running out of clicks and the sale window, giving up, the result handed on and the advert.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/Cell.h"
#include "board/StageInfo.h"
#include "board/states/StateCheckedCellOpen.h"
#include "engine/input/EventSystem.h"
#include "game/GameManager.h"
#include "scenes/templates/ClosingBannerTemplate.h"
#include "scenes/templates/OutOfMovesBannerTemplate.h"
#include "stage/ClearConditionUiManager.h"
#include "stage/ClickCountSaleWindow.h"
#include "stage/GameStageCanvas.h"
#include "stage/PauseWindow.h"
#include "tests/board/BoardFixture.h"

namespace boardtest {
namespace {

// One frame at sixty per second. Expected times add it where a request made between steps has to
// wait for the machine's next step.
constexpr double kFrame = 1.0 / 60;

class StageEndTest : public BoardFixture {
protected:
    // No advert can be shown: the result scene follows the result at once.
    void NoAdverts() {
        ads_->available = false;
        Manager().FirebaseCfg().GameEndAdFreq = 1;
    }
    // The advert is shown at the stage's end and stays until closed, which keeps the stage scene.
    void AdvertAtTheEnd() {
        ads_->available = true;
        Manager().FirebaseCfg().GameEndAdFreq = 1;
    }
    // Dereferences the optional without checking it, so a test has to reach the result first, as
    // with RunUntilResult; reading an empty record is undefined behaviour.
    const StageResultInfo& Result() const { return *Manager().CurPlayerRec(); }
    // A 3x2 stage with its one gem at (1, 0) and no adverts; the first click finds the gem.
    void FindTheOnlyGem(const Level& lv) {
        // The last line of a picture is row y = 0, so the G in the second line is the cell at (1,
        // 0).
        StartStage(
            ". . .\n"
            ". G .\n",
            lv);
        NoAdverts();
        BeginPlay();
        Click(1, 0);
    }
};

// Follows one won stage through: the gem ends it in its own turn, the tally pays the unused
// clicks, then the record is read. One of four clicks finds the gem, so three are left to pay.
TEST_F(StageEndTest, AStageWithoutAPointGoalEndsInTheTurnItsGoalIsMetAndPaysForClicksLeft) {
    Level lv;
    lv.gem = 1;
    lv.point = 0;
    lv.clicks = 4;
    lv.star1 = 100;
    lv.star2 = 300;
    lv.star3 = 1000;
    FindTheOnlyGem(lv);
    std::vector<StageState> states = StatesUntil(StageState::CheckedCellOpen);
    ASSERT_EQ(states.back(), StageState::CheckedCellOpen);
    // The state just before the end is the clear check, so the turn that met the goal also ended
    // the stage, with no wait for input in between.
    EXPECT_EQ(states[states.size() - 2], StageState::StageClearCheck);
    EXPECT_EQ(Board().playState(), MainBoard::PlayState::End);
    EXPECT_EQ(CountObjects(ClosingBannerTemplate::kName), 1);
    const double closedAt = Now();
    EXPECT_EQ(Info().Point(), 52);

    // 0.5 s later, three clicks left: 100 each, 0.1 s apart, each counted as a click used.
    const auto changes = PointChangesUntil(StageState::ResultCalc);
    ASSERT_EQ(changes.size(), 3u);
    // The delayed check asks from a routine; the machine takes it at the next frame's step.
    EXPECT_NEAR(changes[0].first - closedAt, 0.5 + kFrame, 1e-6);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(changes[i].second, 100);
        EXPECT_NEAR(changes[i].first - changes[0].first, 0.1 * static_cast<double>(i), 1e-6);
    }
    ASSERT_TRUE(RunUntilResult());
    ASSERT_TRUE(Manager().CurPlayerRec().has_value());
    EXPECT_TRUE(Result().success_);
    EXPECT_EQ(Result().stage_, 1);
    // 52 points before the tally and 3 x 100 for the clicks left make 352.
    EXPECT_EQ(Result().score_, 352);
    // 352 reaches star2 at 300 but not star3 at 1000. The bonus counts towards the stars: the 52
    // before the tally would not reach star1.
    EXPECT_EQ(Result().starCount_, 2);
    // The three paid clicks are booked as used on top of the one played.
    EXPECT_EQ(Result().clickCount_, 4);
    EXPECT_EQ(Result().findGem_, 1);
    EXPECT_EQ(Result().buyClickCount_, 0);
    EXPECT_GT(Result().elapsTick_, 0);
}

// Lets two payments of the tally pass, then presses the pointer and expects the rest as a single
// change. Six clicks less one played leaves five: 2 x 100 one by one and 300 at once.
TEST_F(StageEndTest, ATapDuringTheTallyBooksWhatIsLeftAtOnce) {
    Level lv;
    lv.gem = 1;
    lv.point = 0;
    lv.clicks = 6;
    FindTheOnlyGem(lv);
    ASSERT_TRUE(RunUntilState(StageState::CheckedCellOpen));
    const int before = Info().Point();
    // At most 600 frames, ten seconds, so a tally that stalls ends in the failed assertion below
    // instead of an endless loop.
    for (int i = 0; i < 600 && Info().Point() < before + 200; ++i)
        StepFrame();
    ASSERT_EQ(Info().Point(), before + 200) << "two of the five clicks left paid one by one";
    engine::EventSystem* es = engine::EventSystem::Current();
    const double tappedAt = Now();
    es->PointerDown({1, 1});
    const auto changes = PointChangesUntil(StageState::ResultCalc);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].second, 300) << "the other three in one go";
    // The limit is half of the 0.1 s pause between two payments, so even one such pause would fail
    // it.
    EXPECT_LT(changes[0].first - tappedAt, 0.05) << "without the pauses of the count";
    es->PointerUp({1, 1});
    ASSERT_TRUE(RunUntilResult());
    EXPECT_EQ(Result().score_, before + 500);
    EXPECT_EQ(Result().clickCount_, 6);
}

// The first of two clicks finds the gem and brings the 50 points asked for, yet play goes on. The
// second spends the last click, and the stage then goes to the tally as a win.
TEST_F(StageEndTest, APointGoalKeepsTheStageGoingAfterItsGoalsAreMetUntilTheClicksRunOut) {
    Level lv;
    lv.gem = 1;
    lv.point = 50;
    lv.clicks = 2;
    FindTheOnlyGem(lv);
    ASSERT_TRUE(RunUntilInput());
    EXPECT_TRUE(Info().CheckCompleteClearCondition());
    EXPECT_EQ(Board().playState(), MainBoard::PlayState::Playing);
    Click(0, 0);
    const std::vector<StageState> states = StatesUntil(StageState::ScoreAddUp);
    // With the goals met, running out of clicks passes by OutOfMoves, the state in which the sale
    // window opens.
    EXPECT_EQ(std::count(states.begin(), states.end(), StageState::OutOfMoves), 0);
    ASSERT_TRUE(RunUntilResult());
    EXPECT_TRUE(Result().success_);
    EXPECT_EQ(Result().clickCount_, 2);
}

// The goals are one gem and no mine, while three gems and one mine are found. That leaves 3 - 1 =
// 2 gems and 1 - 0 = 1 mine over, paid 1000 each, up to one of each kind per step.
TEST_F(StageEndTest, SurplusGemsAndMinesArePaidStepByStep) {
    Level lv;
    lv.gem = 1;
    lv.mine = 0;
    lv.point = 0;
    lv.clicks = 1;
    StartStage(
        "G G G M\n"
        ". . . .\n",
        lv);
    AdvertAtTheEnd();
    GiveItem(ItemID::Item_ID_Check);
    BeginPlay();
    for (int x = 0; x < 4; ++x)
        Flag(x, 1);
    // Opening the marks spends no click, so the stage's one click is still left and becomes the
    // first payment.
    Canvas().OpenCheckCells();
    ASSERT_TRUE(RunUntilState(StageState::CheckedCellOpen));
    ASSERT_EQ(Info().FindGem(), 3);
    ASSERT_EQ(Info().FindMine(), 1);
    const auto changes = PointChangesUntil(StageState::ResultCalc);
    // The click left, then two steps 0.1 s apart: a gem and the mine, then the last gem.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].second, 100);
    EXPECT_EQ(changes[1].second, 2000);
    EXPECT_EQ(changes[2].second, 1000);
    // The 0.1 s that follows the paid click and a further 0.5 s lie between the two parts of the
    // tally.
    EXPECT_NEAR(changes[1].first - changes[0].first, 0.1 + 0.5, 1e-6);
    EXPECT_NEAR(changes[2].first - changes[1].first, 0.1, 1e-6);
    ASSERT_FALSE(BoardGone());
    const ClearConditionUiManager* goals = Board().ClearConditionUi();
    ASSERT_NE(goals, nullptr);
    EXPECT_EQ(goals->ScoringGem_(), 2);
    EXPECT_EQ(goals->ScoringMine_(), 1);
    ads_->Close();
    ASSERT_TRUE(RunUntilResult());
    EXPECT_TRUE(Result().success_);
}

// The mark at (3, 1) is on an empty cell, and the click at (1, 0) meets the goal. The mark is then
// opened in a turn of its own, after which CheckedCellOpen is entered again.
TEST_F(StageEndTest, MarkedCellsAreOpenedASecondAfterTheStageEndsAndWrongMarksStillCost) {
    Level lv;
    lv.gem = 1;
    lv.point = 0;
    lv.clicks = 10;
    lv.badCheck = 2;
    StartStage(
        ". . . .\n"
        ". G . .\n",
        lv);
    NoAdverts();
    GiveItem(ItemID::Item_ID_Check);
    BeginPlay();
    Flag(3, 1);
    Click(1, 0);
    ASSERT_TRUE(RunUntilState(StageState::CheckedCellOpen));
    EXPECT_EQ(CountObjects(ClosingBannerTemplate::kName), 1);
    const double endedAt = Now();
    ASSERT_TRUE(RunUntilState(StageState::ItemUse));
    EXPECT_NEAR(Now() - endedAt, 1.0 + kFrame, 1e-6);
    const std::vector<StageState> states = StatesUntil(StageState::CheckedCellOpen);
    const std::vector<StageState> expected = {StageState::ItemUse,     StageState::Open,
                                              StageState::Delete,      StageState::MoveDown,
                                              StageState::MonsterMove, StageState::StageClearCheck,
                                              StageState::CheckedCellOpen};
    // The turn that opens the marks includes a clear check and comes back to the same state. The
    // list begins with ItemUse because the run had already stopped there.
    EXPECT_EQ(states, expected);
    // After the delete and move-down steps the place may be empty or hold another cell, so both no
    // cell and an unmarked cell pass.
    EXPECT_TRUE(CellAt(3, 1) == nullptr || !CellAt(3, 1)->IsChecked());
    // One click played and badCheck = 2 for the wrong mark: 10 - 1 - 2 = 7.
    EXPECT_EQ(Info().RemainClickCount(), 10 - 1 - 2);
    // The closing banner (gone by now) is not played again at the second entry.
    EXPECT_EQ(CountObjects(ClosingBannerTemplate::kName), 0);
    ASSERT_TRUE(RunUntilState(StageState::ScoreAddUp));
    EXPECT_EQ(Logged("CurState: ItemUse"), 1);
}

// The goals are met and 52 points are above star1 at 10, so the failure and the zero stars come
// from giving up alone.
TEST_F(StageEndTest, GivingUpIsAFailureWithNoStarsWhateverWasFound) {
    Level lv;
    lv.gem = 1;
    lv.point = 50;
    lv.clicks = 5;
    lv.star1 = 10;
    FindTheOnlyGem(lv);
    ASSERT_TRUE(RunUntilInput());
    ASSERT_TRUE(Info().CheckCompleteClearCondition());
    Manager().FirebaseCfg().GameEndAdFreq = 1000;  // a stage end that is not a give-up would rarely ask
    Canvas().OnBackButtonPress();
    Canvas().Pause()->OnExitButtonClick();
    EXPECT_EQ(Board().playState(), MainBoard::PlayState::GiveUp);
    ASSERT_TRUE(RunUntilResult(1));
    EXPECT_FALSE(Result().success_);
    EXPECT_EQ(Result().starCount_, 0);
    EXPECT_EQ(Result().score_, 52);
    EXPECT_EQ(Result().findGem_, 1);
    EXPECT_EQ(ads_->asked, 1);  // a give-up always tries the advert
}

TEST_F(StageEndTest, OutOfClicksTheSaleWindowOpensAndItsAnswerDecides) {
    struct Case {
        const char* name;
        bool buy;
    };
    for (const Case c : {Case{"closed without buying", false}, Case{"bought five clicks", true}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        Level lv;
        lv.clicks = 1;
        lv.tables = {{"ClickCountSaleTbl.csv", "BuyTime,Type,Value,Count,Price\n0,utility,clickcount,5,100\n"}};
        StartStage(
            "G . .\n"
            ". . .\n",
            lv);
        NoAdverts();
        // Exactly the price of the offer, so a purchase leaves 0 and a refusal leaves 100.
        Manager().Player().AddGold(100);
        BeginPlay();
        Click(1, 0);  // hint 1; no click left after it
        ASSERT_TRUE(RunUntilState(StageState::OutOfMoves));
        EXPECT_EQ(CountObjects(OutOfMovesBannerTemplate::kName), 1);
        ClickCountSaleWindow* sale = Canvas().SaleWindow();
        // 1.45 s and then 0.1 s more bracket the opening: the window appears between 1.45 and 1.55
        // s after the state begins.
        RunFor(1.45);
        EXPECT_FALSE(sale->IsActive());
        RunFor(0.1);
        ASSERT_TRUE(sale->IsActive());
        EXPECT_EQ(Board().State(), StageState::OutOfMoves);

        if (c.buy) {
            sale->OnBuyButtonClick();
            ASSERT_TRUE(RunUntilInput());
            EXPECT_EQ(Info().BuyClicksTime(), 1);
            EXPECT_EQ(Info().RemainClickCount(), 5);
            EXPECT_EQ(Manager().Player().Gold(), 0);
            EXPECT_EQ(Board().playState(), MainBoard::PlayState::Playing);
        } else {
            sale->OnCloseButtonClick();
            ASSERT_TRUE(RunUntilState(StageState::CheckedCellOpen));
            EXPECT_FALSE(Board().CheckedCellOpenState()->showClosing());
            EXPECT_EQ(CountObjects(ClosingBannerTemplate::kName), 0);
            ASSERT_TRUE(RunUntilResult());
            EXPECT_FALSE(Result().success_);
            EXPECT_EQ(Manager().Player().Gold(), 100);
        }
    }
}

TEST_F(StageEndTest, WithNoClosedCellLeftTheStageEndsAndTheAdvertIsWaitedFor) {
    // A frequency of 1 tries the advert at every stage end; 0 and below count the same.
    for (const int freq : {1, 0, -2}) {
        SCOPED_TRACE(freq);
        Fresh();
        StartStage(". .\n");
        Manager().FirebaseCfg().GameEndAdFreq = freq;
        BeginPlay();
        Click(0, 0);
        ASSERT_TRUE(RunUntilState(StageState::ResultCalc));
        EXPECT_FALSE(Board().IsClosedCellExist());
        EXPECT_EQ(ads_->shown, 1);
        // Two seconds with the advert open show that the result waits for its closing and not for
        // a short timer.
        RunFor(2);
        EXPECT_EQ(CountObjects("ResultScene"), 0);
        ads_->Close();
        ASSERT_TRUE(RunUntilResult(0.55));
        EXPECT_FALSE(Result().success_);
    }
}

}  // namespace
}  // namespace boardtest
