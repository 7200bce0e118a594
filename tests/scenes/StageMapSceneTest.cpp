// The stage map as the player meets it: where each stage sits and where its arrow points, what a
// level shows open, cleared, current or locked, the 24 shortcuts re-labelled as the list scrolls,
// touches on stages, and the development buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/fx/Animator.h"
#include "engine/input/Key.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ResourceManager.h"
#include "game/StageMapImageManager.h"
#include "scenes/StageMapSceneBuilder.h"
#include "scenes/templates/StageShortcutTemplate.h"
#include "tables/UiTranslator.h"
#include "util/RepeatAnimation.h"
#include "stage/BriefWindow.h"
#include "tests/scenes/StageMapFixture.h"

namespace {

// Distances between the centres of neighbouring shortcuts: 196 units across and 188 up. The three
// columns therefore stand at x = -196, 0 and 196.
constexpr float kColumn = 132 + 64;  // shortcut width + margin
constexpr float kRow = 132 + 56;     // shortcut height + margin
// Height of the first row's centre above the content's origin. The same distance is left above the
// last row, which is why the content height counts it twice.
constexpr float kFirstRow = 120;

// A missing image or one without a sprite gives an empty name, so a comparison with a real picture
// name fails instead of crashing.
std::string SpriteName(const engine::Image* image) {
    return image && image->sprite() ? image->sprite()->name : std::string();
}

// Reads through the ResourceManager instance without a null check, so call it only after
// StartGame.
const StageMapImageManager& Images() { return *ResourceManager::Instance()->stageMapImageManager_; }

class StageMapSceneTest : public StageMapFixture {
protected:
    // This is 0 with the list at its bottom, stage 1 in view, and grows more negative as the
    // content slides down to show higher stages.
    float ContentY() const { return Shortcuts()->Content()->transform().localPosition().y; }
    engine::ScrollRect* Scroll() const { return Find(StageMapSceneBuilder::kScrollViewPath)->GetComponent<engine::ScrollRect>(); }

    // The window of shortcuts is one run of consecutive stages inside the table, each at its place,
    // and holds every stage whose button reaches into the scroll view.
    void ExpectWindowCovers(int lastStage) {
        const auto& list = Shortcuts()->Shortcuts();
        // An ASSERT here leaves only this helper, not the test that called it. It comes first
        // because front() and back() below need a filled list.
        ASSERT_EQ(list.size(), 24u);
        const float y = ContentY();
        const float h = Scroll()->size.y;
        EXPECT_GE(list.front()->StageNumber(), 1);
        // With fewer than 24 stages the spare shortcuts keep their numbers, so a table of 18 still
        // allows labels up to 24.
        EXPECT_LE(list.back()->StageNumber(), std::max(lastStage, 24));
        for (std::size_t i = 0; i < list.size(); ++i) {
            const int stage = list[i]->StageNumber();
            EXPECT_EQ(stage, list.front()->StageNumber() + static_cast<int>(i));
            const engine::Vector3 at = list[i]->transform().localPosition();
            // The wanted place comes from the list's own formula, so this holds for any row
            // margin, including the wider one of a tall screen. The formula itself is checked with
            // fixed numbers in the snake test.
            const engine::Vector3 want = Shortcuts()->GetShortcutPos(stage);
            EXPECT_FLOAT_EQ(at.x, want.x);
            EXPECT_FLOAT_EQ(at.y, want.y);
            // Shortcuts numbered past the table's end must be hidden, and those inside it must be
            // shown.
            EXPECT_EQ(list[i]->gameObject().activeSelf(), stage <= lastStage) << "stage " << stage;
        }
        for (int stage = 1; stage <= lastStage; ++stage) {
            // Adding the content's offset turns the place into a height above the view's bottom
            // edge. With the content at -376, stage 7 at 496 comes to 120.
            const float centre = Shortcuts()->GetShortcutPos(stage).y + y;
            // 66 is half a shortcut's height of 132. Both comparisons are strict, so a button that
            // only touches an edge of the view need not have a shortcut.
            if (centre + 66 > 0 && centre - 66 < h) {
                EXPECT_NE(ShortcutOf(stage), nullptr) << "stage " << stage << " is in view at content y " << y;
            }
        }
    }
};

// The row is (stage - 1) / 3 and every second row runs right to left. Stage 4 starts row 1 on the
// right at x = 196, y = 120 + 188 = 308; stage 24 ends row 7 on the left at y = 120 + 7 * 188 =
// 1436.
TEST_F(StageMapSceneTest, StagesSnakeUpThreeARowWithArrowsToTheNext) {
    StartGame(40);
    struct Case {
        int stage;
        float x, y;
        StageMapImageManager::ArrowDirection arrow;
        float ax, ay, aw, ah;
    };
    using AD = StageMapImageManager::ArrowDirection;
    // The columns are stage, place, arrow direction, then the arrow's offset from its shortcut and
    // its size. Sideways arrows measure 25 x 45 and upward ones 45 x 25; the third stage of each
    // row points up, since the next one is right above it.
    const Case cases[] = {
        {1, -kColumn, kFirstRow, AD::AD_Right, 73, 0, 25, 45},
        {2, 0, kFirstRow, AD::AD_Right, 73, 0, 25, 45},
        {3, kColumn, kFirstRow, AD::AD_Up, 0, 75, 45, 25},
        {4, kColumn, kFirstRow + kRow, AD::AD_Left, -73, 0, 25, 45},
        {5, 0, kFirstRow + kRow, AD::AD_Left, -73, 0, 25, 45},
        {6, -kColumn, kFirstRow + kRow, AD::AD_Up, 0, 75, 45, 25},
        {7, -kColumn, kFirstRow + 2 * kRow, AD::AD_Right, 73, 0, 25, 45},
        {9, kColumn, kFirstRow + 2 * kRow, AD::AD_Up, 0, 75, 45, 25},
        {10, kColumn, kFirstRow + 3 * kRow, AD::AD_Left, -73, 0, 25, 45},
        {24, -kColumn, kFirstRow + 7 * kRow, AD::AD_Up, 0, 75, 45, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        // The place is checked twice, once as the formula gives it and once as the shortcut on the
        // map really stands, so a wrong formula and a shortcut not moved to its place both show.
        const engine::Vector3 pos = Shortcuts()->GetShortcutPos(c.stage);
        EXPECT_FLOAT_EQ(pos.x, c.x);
        EXPECT_FLOAT_EQ(pos.y, c.y);
        StageShortcut* sc = ShortcutOf(c.stage);
        ASSERT_NE(sc, nullptr);
        EXPECT_FLOAT_EQ(sc->transform().localPosition().x, c.x);
        EXPECT_FLOAT_EQ(sc->transform().localPosition().y, c.y);
        const engine::Image* arrow = sc->Elements().arrow;
        EXPECT_TRUE(arrow->gameObject().activeSelf());
        // This proves only that the arrow uses the picture the lookup returns; the sprite names
        // further down prove that the lookup returns the right one.
        EXPECT_EQ(arrow->sprite(), Images().GetArrowImage(c.arrow));
        EXPECT_FLOAT_EQ(arrow->transform().localPosition().x, c.ax);
        EXPECT_FLOAT_EQ(arrow->transform().localPosition().y, c.ay);
        EXPECT_FLOAT_EQ(arrow->size.x, c.aw);
        EXPECT_FLOAT_EQ(arrow->size.y, c.ah);
    }
    // Lookups outside their pictures give none.
    EXPECT_EQ(Images().GetStarCountImage(-1), nullptr);
    // The pictures run from 0 to 3 stars, so -1 and 4 are the nearest values outside on either
    // side.
    EXPECT_EQ(Images().GetStarCountImage(4), nullptr);
    // The cast makes a direction value that has no picture, which must give null and not some
    // other arrow.
    EXPECT_EQ(Images().GetArrowImage(static_cast<AD>(3)), nullptr);
    EXPECT_EQ(SpriteName(ShortcutOf(3)->Elements().arrow), "arrow_up");
    EXPECT_EQ(SpriteName(ShortcutOf(4)->Elements().arrow), "arrow_left");
    EXPECT_EQ(SpriteName(ShortcutOf(7)->Elements().arrow), "arrow_right");
    // Two margins around the first row, a row's step for each further row.
    EXPECT_FLOAT_EQ(Shortcuts()->ContentHeight(), 2 * kFirstRow + kRow * 13);
    // Forty stages fill 14 rows, so there are 13 steps: 240 + 188 * 13 = 2684. The scroll view
    // must hold the same height, because its lower limit for the content depends on it.
    EXPECT_FLOAT_EQ(Scroll()->contentHeight, Shortcuts()->ContentHeight());
}

TEST_F(StageMapSceneTest, AtLevelOneOnlyStageOneIsOpenHighlightedAndStarless) {
    StartGame(40);
    EXPECT_FLOAT_EQ(ContentY(), 0);
    const StageShortcut* one = ShortcutOf(1);
    ASSERT_NE(one, nullptr);
    // The current stage is a state of its own: not cleared, yet not locked either. It has the
    // frame and its own number colour, but shares no stars or lock with the other two states.
    EXPECT_FALSE(one->IsClear());
    EXPECT_TRUE(one->IsCurrentStage());
    EXPECT_TRUE(one->Elements().curStageBox->activeSelf());
    EXPECT_FALSE(one->Elements().stageLock->activeSelf());
    EXPECT_FALSE(one->Elements().starCount->gameObject().activeSelf());
    EXPECT_EQ(one->Elements().stageText->text(), "1");
    EXPECT_EQ(one->Elements().stageText->color(), Images().StageNumColorCurrent());
    EXPECT_EQ(SpriteName(one->Elements().base), "shortcut_base_0");

    // Stage 2 is the first one past the player's level, 3 ends the first row and 24 is the last
    // shortcut in the window.
    for (int stage : {2, 3, 24}) {
        SCOPED_TRACE(stage);
        const StageShortcut* locked = ShortcutOf(stage);
        ASSERT_NE(locked, nullptr);
        EXPECT_FALSE(locked->IsClear());
        EXPECT_FALSE(locked->IsCurrentStage());
        EXPECT_TRUE(locked->Elements().stageLock->activeSelf());
        EXPECT_FALSE(locked->Elements().curStageBox->activeSelf());
        EXPECT_FALSE(locked->Elements().starCount->gameObject().activeSelf());
        // Locked and cleared stages take their number colour from the same lookup, with false and
        // true; only the current stage has a separate colour.
        EXPECT_EQ(locked->Elements().stageText->color(), Images().GetStageShortcutTextColor(false));
    }
}

TEST_F(StageMapSceneTest, AtLevelSevenItsRowTakesTheFirstRowsPlaceAndClearedStagesShowTheirStars) {
    StartGame(40);
    // The level and the records are set before Revisit, and the shortcuts are looked up again
    // after it, so the checks see a map opened with the new state.
    SetLevel(7);
    const int stars[] = {3, 1, 2, 0, 3};  // stages 1 … 5; stage 6 has no record
    for (int s = 1; s <= 5; ++s)
        AddRecord(s, stars[s - 1], 100 * s);
    ASSERT_NE(Revisit(), nullptr);

    // Stage 7 is in row 2, so the content moves down by 2 * 188 = 376. Its centre at 496 then
    // lands on 120, where row 0 stands when the list is at the bottom.
    EXPECT_FLOAT_EQ(ContentY(), -2 * kRow);
    EXPECT_FLOAT_EQ(ShortcutOf(7)->transform().localPosition().y + ContentY(), kFirstRow);
    const StageShortcut* seven = ShortcutOf(7);
    EXPECT_TRUE(seven->IsCurrentStage());
    EXPECT_TRUE(seven->Elements().curStageBox->activeSelf());
    EXPECT_FALSE(seven->Elements().starCount->gameObject().activeSelf());
    // The stage right after the current one is already locked.
    EXPECT_TRUE(ShortcutOf(8)->Elements().stageLock->activeSelf());
    ExpectWindowCovers(40);

    // Back down to stage 1, the cleared stages with their stars.
    Shortcuts()->MoveToCurrentStage(1);
    for (int s = 1; s <= 6; ++s) {
        SCOPED_TRACE(s);
        const StageShortcut* sc = ShortcutOf(s);
        ASSERT_NE(sc, nullptr);
        // Stage 6 is cleared because it lies below level 7, although it has no record.
        EXPECT_TRUE(sc->IsClear());
        EXPECT_FALSE(sc->Elements().stageLock->activeSelf());
        EXPECT_FALSE(sc->Elements().curStageBox->activeSelf());
        EXPECT_EQ(SpriteName(sc->Elements().base), "shortcut_base_1");
        EXPECT_TRUE(sc->Elements().starCount->gameObject().activeSelf());
        // A cleared stage without a record shows the picture for no stars, the same one as stage
        // 4, whose record has 0 stars.
        EXPECT_EQ(SpriteName(sc->Elements().starCount), "stars_" + std::to_string(s <= 5 ? stars[s - 1] : 0));
        EXPECT_EQ(sc->Elements().stageText->color(), Images().GetStageShortcutTextColor(true));
    }
}

TEST_F(StageMapSceneTest, ScrollingTheWholeRangeDownAndUpRelabelsWithinTheStages) {
    StartGame(40);
    const float minY = Scroll()->MinContentY();
    // The content's y runs from 0 down to minus the part of the content that does not fit in the
    // view.
    ASSERT_FLOAT_EQ(minY, -(2 * kFirstRow + kRow * 13 - Scroll()->size.y));
    engine::EventSystem* es = engine::EventSystem::Current();
    // The middle of the canvas lies over the list, so the wheel events sent there reach the scroll
    // view.
    const engine::Vector2 at = engine::Canvas::CanvasToScreenPoint({0, 0});
    std::set<int> seen;
    // Turns the wheel until the content stands exactly at the limit, checking the window after
    // each frame so that a gap in the middle of the way is noticed too.
    auto sweep = [&](float notches, float until) {
        // The exact comparison works because scrolling stops on the limit itself. The 200 steps
        // keep the loop finite if the limit is never reached, and the check after it then fails.
        for (int step = 0; step < 200 && ContentY() != until; ++step) {
            es->Scroll(at, notches);
            Runner().StepFrame();
            ExpectWindowCovers(40);
            for (StageShortcut* sc : Shortcuts()->Shortcuts())
                seen.insert(sc->StageNumber());
        }
        EXPECT_FLOAT_EQ(ContentY(), until);
    };
    sweep(0.5f, minY);  // the wheel turned away from the player goes up the map
    // With 24 consecutive shortcuts ending at 40, the window now holds stages 17 to 40.
    EXPECT_EQ(Shortcuts()->Shortcuts().back()->StageNumber(), 40);
    EXPECT_FALSE(ShortcutOf(40)->Elements().arrow->gameObject().activeSelf());  // the last stage
    sweep(-0.5f, 0);
    EXPECT_EQ(Shortcuts()->Shortcuts().front()->StageNumber(), 1);
    // Smallest 1, largest 40 and 40 different numbers together mean that no stage was skipped and
    // that no label ever fell outside the table.
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 40);
    EXPECT_EQ(seen.size(), 40u);

    // A jump by code, as the current-stage button makes, recycles as far as it goes.
    Shortcuts()->MoveToCurrentStage(40);
    // The wheel moved the window little by little, while this jump crosses many rows in one call.
    ExpectWindowCovers(40);
    Shortcuts()->MoveToCurrentStage(1);
    ExpectWindowCovers(40);
}

TEST_F(StageMapSceneTest, ATallScreenGivesTheListItsExtraHeightAndStillRecyclesWithinTheStages) {
    StartGame(40);
    // The scale is 1080 / 720 = 1.5, so 2400 pixels make 1600 canvas units. The size is set before
    // Revisit so that the map is laid out for it.
    engine::Screen::SetSize(1080, 2400);  // 720 x 1600 canvas units
    StageMapCanvas* map = Revisit();
    ASSERT_NE(map, nullptr);
    EXPECT_FLOAT_EQ(StageMapSceneBuilder::CanvasHeight(), 1600);
    // Between the top bar and the footer, which sits on the banner's room.
    const float below = StageMapSceneBuilder::kFooterHeight + StageMapSceneBuilder::kBannerHeight;
    EXPECT_FLOAT_EQ(Scroll()->size.y, 1600 - StageMapSceneBuilder::kTopBarHeight - below);
    // The screen's edges, from the content's origin at the list's bottom edge.
    EXPECT_FLOAT_EQ(Shortcuts()->DistContentToUiTop(), 1600 - below);
    // Negative because the screen's bottom lies below the list's bottom edge, by the height of the
    // footer and the banner's room.
    EXPECT_FLOAT_EQ(Shortcuts()->DistContentToUiBottom(), -below);
    // Canvas positions count from the middle, so the top edge is at 1600 / 2 = 800 and the bar's
    // centre lies half its height below that.
    EXPECT_FLOAT_EQ(Find("TopBar")->transform().localPosition().y, 800 - StageMapSceneBuilder::kTopBarHeight / 2);
    EXPECT_GT(Shortcuts()->ShortcutMargin().y, 56);  // the rows spread out to span the screen
    // The usual screen height gives exactly the margin that kRow is built from. On the tall screen
    // the rows are further apart, so kRow does not apply in this test.
    EXPECT_FLOAT_EQ(StageMapSceneBuilder::RowMargin(1280), 56);

    // Steps of 50 are less than one row. The last step can stop up to 50 short of the limit, and
    // the window must still have reached stage 40 by then.
    for (float y = 0; y >= Scroll()->MinContentY(); y -= 50) {
        engine::Vector3 p = Shortcuts()->Content()->transform().localPosition();
        p.y = y;
        Shortcuts()->Content()->transform().SetLocalPosition(p);
        // The content is moved directly here and not through a wheel or a drag, so the list is
        // told of the change by calling its handler.
        Shortcuts()->OnValueChangedFromScrollRect();
        ExpectWindowCovers(40);
    }
    EXPECT_EQ(Shortcuts()->Shortcuts().back()->StageNumber(), 40);
    // The size is set through a static call that is not tied to this scene, so the test puts the
    // usual one back itself.
    engine::Screen::SetSize(720, 1280);
}

TEST_F(StageMapSceneTest, ATableShorterThanTheShortcutsHidesTheRestAndNeverLabelsPastItsEnd) {
    StartGame(18);
    ASSERT_EQ(Gm()->LastStageNumber(), 18);
    // Checks that all 24 shortcuts exist with labels 1 to 24, the first 18 shown and the other six
    // hidden.
    ExpectWindowCovers(18);
    for (int s = 19; s <= 24; ++s)
        EXPECT_FALSE(ShortcutOf(s)->gameObject().activeSelf()) << s;
    // The last stage has no next one to point to. The check on 17 shows that the arrow goes
    // missing there only, not on its neighbour as well.
    EXPECT_FALSE(ShortcutOf(18)->Elements().arrow->gameObject().activeSelf());
    EXPECT_TRUE(ShortcutOf(17)->Elements().arrow->gameObject().activeSelf());

    SetLevel(18);
    ASSERT_NE(Revisit(), nullptr);
    // The top of the list stays in view: the content goes no further than the scroll view lets it.
    EXPECT_FLOAT_EQ(ContentY(), Scroll()->MinContentY());
    ExpectWindowCovers(18);
    // Even at the top of the list the handler must not move the window on, since there are no
    // stages beyond the 24 shortcuts to show.
    Shortcuts()->OnValueChangedFromScrollRect();
    ExpectWindowCovers(18);
    EXPECT_EQ(Shortcuts()->Shortcuts().front()->StageNumber(), 1);
}

TEST_F(StageMapSceneTest, TheLastStageShowsItsStarsOnceClearedThoughTheLevelCannotPassIt) {
    StartGame();  // the shipped campaign
    const int lastStage = Gm()->LastStageNumber();
    ASSERT_GT(lastStage, 24);  // past the first window of shortcuts
    // The level stops at the last stage, so "below the player's level" can never become true for
    // it. Only a record can tell that it was cleared.
    SetLevel(lastStage);
    ASSERT_NE(Revisit(), nullptr);
    // Without a record the last stage is merely the current one and shows no stars.
    EXPECT_FALSE(ShortcutOf(lastStage)->Elements().starCount->gameObject().activeSelf());

    AddRecord(lastStage, 2, 5000);
    ASSERT_NE(Revisit(), nullptr);
    StageShortcut* last = ShortcutOf(lastStage);
    // The level is the same as before; the added record alone makes the difference.
    EXPECT_TRUE(last->IsClear());
    EXPECT_TRUE(last->Elements().starCount->gameObject().activeSelf());
    EXPECT_EQ(SpriteName(last->Elements().starCount), "stars_2");
    EXPECT_FALSE(last->Elements().stageLock->activeSelf());
}

TEST_F(StageMapSceneTest, ATouchOnALockedStageDoesNothingAndOnAnOpenOneOpensItsBrief) {
    StartGame(40);
    SetLevel(3);
    ASSERT_NE(Revisit(), nullptr);
    // Gives the selection a known value, so that the tap on stage 4 can be shown to leave it
    // alone.
    Gm()->SetSelectedStage(3);
    BriefWindow* brief = Map()->Brief();

    // At level 3, stage 4 is the first locked one. Neither the brief, the selection nor the click
    // sound may react.
    Tap(ScreenOf(ShortcutOf(4)->gameObject()));
    EXPECT_FALSE(brief->IsActive());
    EXPECT_EQ(Gm()->SelectedStage(), 3);
    EXPECT_FALSE(ShortcutOf(4)->Elements().buttonClickSound->isPlaying());

    // Stage 2 is already cleared, and a cleared stage can be opened again just like the current
    // one.
    Tap(ScreenOf(ShortcutOf(2)->gameObject()));
    EXPECT_TRUE(ShortcutOf(2)->Elements().buttonClickSound->isPlaying());
    EXPECT_TRUE(brief->IsActive());
    EXPECT_EQ(Gm()->SelectedStage(), 2);
    EXPECT_EQ(brief->StageNumberText()->text(), "STAGE 2");

    // Its close button puts the map back in reach.
    Tap(ScreenOf(*Find(StageMapSceneBuilder::kBriefCloseButtonPath)));
    EXPECT_FALSE(brief->IsActive());
    Tap(ScreenOf(ShortcutOf(3)->gameObject()));
    EXPECT_TRUE(brief->IsActive());
    EXPECT_EQ(Gm()->SelectedStage(), 3);
}

TEST_F(StageMapSceneTest, ADragThatStartsOnAStageScrollsTheListAndOpensNothing) {
    StartGame(40);
    SetLevel(3);
    ASSERT_NE(Revisit(), nullptr);
    engine::EventSystem* es = engine::EventSystem::Current();
    const engine::Vector2 from = ScreenOf(ShortcutOf(2)->gameObject());
    // Screen pixels per canvas unit. The drag is measured in canvas units, so it moves the list
    // equally far at any screen size.
    const float px = engine::Canvas::ScaleFactor();
    es->PointerDown(from);
    Runner().StepFrame();
    // Ten moves of 30 units with a frame after each one, 300 in all, so the list follows a moving
    // finger and not a single leap.
    for (int i = 1; i <= 10; ++i) {
        es->PointerMove({from.x, from.y - 30 * px * static_cast<float>(i)});  // the finger pulls the list down
        Runner().StepFrame();
    }
    es->PointerUp({from.x, from.y - 300 * px});
    Runner().StepFrame();
    // The finger travels 300 units; asking for more than 250 leaves some room for a list that does
    // not follow every unit of it.
    EXPECT_LT(ContentY(), -250);
    // The pointer went down on stage 2, which is open, so a release wrongly taken as a tap would
    // have opened its brief.
    EXPECT_FALSE(Map()->Brief()->IsActive());
    EXPECT_EQ(Gm()->SelectedStage(), 3);
    ExpectWindowCovers(40);
    Runner().RunFor(2);  // the list glides on to rest, still relabelling
    ExpectWindowCovers(40);
}

TEST_F(StageMapSceneTest, TheCurrentStageButtonScrollsBackToThePlayersRow) {
    StartGame(40);
    SetLevel(25);
    ASSERT_NE(Revisit(), nullptr);
    // Stage 25 is the first of row 8, and 8 * 188 = 1504.
    EXPECT_FLOAT_EQ(ContentY(), -8 * kRow);
    engine::EventSystem* es = engine::EventSystem::Current();
    for (int i = 0; i < 40; ++i) {
        es->Scroll(engine::Canvas::CanvasToScreenPoint({0, 0}), -1);  // down the map
        Runner().StepFrame();
    }
    EXPECT_FLOAT_EQ(ContentY(), 0);
    // At the bottom the window holds stages 1 to 24, so the player's own stage has no shortcut at
    // all until the button brings it back.
    EXPECT_EQ(ShortcutOf(25), nullptr);
    // Counted before the tap, because the backend keeps a running total and only the difference
    // belongs to this button.
    const int before = engine::NullAudioBackend::Installed()->PlayCount("sfx_button_click");
    Tap(ScreenOf(*Find(StageMapSceneBuilder::kCurrentStageButtonPath)));
    EXPECT_EQ(engine::NullAudioBackend::Installed()->PlayCount("sfx_button_click"), before + 1) << "one click, not two";
    EXPECT_FLOAT_EQ(ContentY(), -8 * kRow);
    ASSERT_NE(ShortcutOf(25), nullptr);
    EXPECT_TRUE(ShortcutOf(25)->Elements().curStageBox->activeSelf());
    ExpectWindowCovers(40);
}

TEST_F(StageMapSceneTest, TheGoldAndTheDevelopmentButtonsFollowThePlayer) {
    StartGame(40, nullptr, true);  // the testers' buttons exist in such builds only
    Gm()->Player().AddGold(12345);
    // The texts are read after a short run, which gives the map time to take over the new gold.
    Runner().RunFor(0.1);
    EXPECT_EQ(Map()->GoldText()->text(), "12,345");
    EXPECT_EQ(Map()->LevelUpLabel()->text(), "Level Up\r\n1");

    const int before = engine::NullAudioBackend::Installed()->PlayCount("sfx_button_click");
    Tap(ScreenOf(*Find(StageMapSceneBuilder::kLevelUpButtonPath)));
    Tap(ScreenOf(*Find(StageMapSceneBuilder::kGoldUpButtonPath)));
    EXPECT_EQ(engine::NullAudioBackend::Installed()->PlayCount("sfx_button_click"), before + 2) << "a click each";
    EXPECT_EQ(Gm()->Player().Level(), 2);
    // One tap on the gold button adds 100: 12345 + 100 = 12445.
    EXPECT_EQ(Gm()->Player().Gold(), 12445);
    Runner().RunFor(0.1);
    EXPECT_EQ(Map()->LevelUpLabel()->text(), "Level Up\r\n2");
    EXPECT_EQ(Map()->GoldText()->text(), "12,445");

    // A release build hides the development buttons, a touch there reaches none, and their handlers
    // do nothing.
    engine::Application::SetDevelopmentBuild(false);
    ASSERT_NE(Revisit(), nullptr);
    for (const char* path : {StageMapSceneBuilder::kLevelUpButtonPath, StageMapSceneBuilder::kGoldUpButtonPath,
                             StageMapSceneBuilder::kInitDataButtonPath}) {
        SCOPED_TRACE(path);
        // The lookup must also find hidden objects: the buttons still exist in the scene and are
        // only inactive.
        engine::GameObject* button = Find(path);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->activeInHierarchy());
        Tap(ScreenOf(*button));
    }
    EXPECT_EQ(Gm()->Player().Level(), 2);
    EXPECT_EQ(Gm()->Player().Gold(), 12445);
    // Calling the handlers directly goes around the hidden buttons, so this shows that the
    // handlers check the build themselves.
    Map()->OnLevelUpButtonClick();
    Map()->OnGoldUpButtonClick();
    Map()->OnInitDataButtonClick();
    EXPECT_EQ(Gm()->Player().Level(), 2);
    EXPECT_EQ(Gm()->Player().Gold(), 12445);
    // Resetting the data would also ask the game to quit, so a quit request here would betray a
    // reset.
    EXPECT_FALSE(engine::Application::QuitRequested());
}

TEST_F(StageMapSceneTest, ThePlayersStageFrameGlowsNowAndThenUnderItsArrow) {
    StartGame(40);
    SetLevel(2);
    ASSERT_NE(Revisit(), nullptr);
    const StageShortcut* current = ShortcutOf(2);
    ASSERT_NE(current, nullptr);
    engine::GameObject* box = current->Elements().curStageBox;
    ASSERT_TRUE(box->activeSelf());
    // The frame reaches past the base, where the arrow to the next stage sits: the arrow is drawn later.
    const engine::GameObject& root = current->gameObject();
    // The order of the children decides what is drawn on top, a later child covering an earlier
    // one. -1 stands for not found.
    int boxAt = -1, arrowAt = -1;
    for (int i = 0; i < root.childCount(); ++i) {
        if (root.GetChild(i) == box)
            boxAt = i;
        if (root.GetChild(i) == &current->Elements().arrow->gameObject())
            arrowAt = i;
    }
    // The frame must be found first. An arrow index greater than a valid one is then valid as
    // well, so the arrow needs no check of its own.
    ASSERT_GE(boxAt, 0);
    EXPECT_GT(arrowAt, boxAt);

    auto* animator = box->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    const auto* idle = box->GetComponent<RepeatAnimation>();
    ASSERT_NE(idle, nullptr);
    EXPECT_FALSE(animator->IsPlaying()) << "not before the first pause";
    EXPECT_GE(idle->LastDelay(), 5);
    EXPECT_LE(idle->LastDelay(), 10);
    // The longest pause is 10 seconds, and the extra 0.2 leaves time for the start itself to be
    // seen.
    ASSERT_TRUE(Runner().RunUntil([animator] { return animator->IsPlaying(); }, 10.2));
    EXPECT_EQ(animator->CurrentState(), StageShortcutTemplate::kIdleState);
    // Once it has played, it pauses again and comes back.
    ASSERT_TRUE(Runner().RunUntil([animator] { return !animator->IsPlaying(); }, 1));
    // The animation must leave the frame at its normal scale, or it would stay swollen or shrunk
    // through the pause.
    EXPECT_FLOAT_EQ(box->transform().localScale().x, 1);
    // A second start shows that the pause and the glow repeat and were not a single run.
    ASSERT_TRUE(Runner().RunUntil([animator] { return animator->IsPlaying(); }, 10.2));
}

TEST_F(StageMapSceneTest, TheQuitButtonIsTheDesktopsAndAsksBeforeQuitting) {
    StartGame(40);
    engine::GameObject* quitButton = Find(StageMapSceneBuilder::kQuitButtonPath);
    ASSERT_NE(quitButton, nullptr);
    ASSERT_TRUE(quitButton->activeInHierarchy());
    engine::GameObject* quit = Find(StageMapSceneBuilder::kQuitWindowPath);
    ASSERT_NE(quit, nullptr);
    EXPECT_FALSE(quit->activeSelf());
    Tap(ScreenOf(*quitButton));
    EXPECT_TRUE(quit->activeSelf());
    // The first tap only opens the window; the request to quit needs the answer given there.
    EXPECT_FALSE(engine::Application::QuitRequested());

    // A phone has its back key instead.
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    ASSERT_NE(Revisit(), nullptr);
    EXPECT_FALSE(Find(StageMapSceneBuilder::kQuitButtonPath)->activeInHierarchy());
}

TEST_F(StageMapSceneTest, TheTopBarsButtonsStayApart) {
    // A development build, because only then do all seven entries of the row show at once.
    StartGame(40, nullptr, true);
    // The order of the paths is the expected order from left to right; the loop compares each
    // entry with the one before it.
    std::vector<std::pair<const char*, engine::GameObject*>> row;
    for (const char* path : {StageMapSceneBuilder::kQuitButtonPath, StageMapSceneBuilder::kGoldPath,
                             StageMapSceneBuilder::kLevelUpButtonPath, StageMapSceneBuilder::kGoldUpButtonPath,
                             StageMapSceneBuilder::kInitDataButtonPath, StageMapSceneBuilder::kMusicButtonPath,
                             StageMapSceneBuilder::kSoundButtonPath})
        row.emplace_back(path, Find(path));
    // Left to right, each clear of the next, all inside the bar.
    float right = -engine::Canvas::referenceWidth / 2;
    for (const auto& [path, go] : row) {
        SCOPED_TRACE(path);
        ASSERT_NE(go, nullptr);
        EXPECT_TRUE(go->activeInHierarchy());
        // The bounds start inside out, so the first element sets both. Children are measured too,
        // so a label that sticks out of its button counts as part of it.
        float left = 1e9f, r = -1e9f;
        for (const engine::UiElement* e : go->GetComponentsInChildren<engine::UiElement>()) {
            const float x = e->canvasPosition().x;
            left = std::min(left, x - e->size.x / 2);
            r = std::max(r, x + e->size.x / 2);
        }
        // For the first entry this compares with the canvas's left edge, and for each later one
        // with the right end of its neighbour. Touching is allowed.
        EXPECT_GE(left, right);
        right = r;
    }
    EXPECT_LE(right, engine::Canvas::referenceWidth / 2);
}

TEST_F(StageMapSceneTest, TheBackKeyAsksBeforeQuittingAndAgainPlaysOn) {
    StartGame(40);
    engine::GameObject* quit = Find(StageMapSceneBuilder::kQuitWindowPath);
    ASSERT_NE(quit, nullptr);
    EXPECT_FALSE(quit->activeSelf());
    // One full press with a frame after each half. The window is checked only after both, so a
    // press that opens it must not close it again on release.
    auto backKey = [this] {
        engine::EventSystem::Current()->KeyDown(engine::Key::Escape);
        Runner().StepFrame();
        engine::EventSystem::Current()->KeyUp(engine::Key::Escape);
        Runner().StepFrame();
    };
    auto clicks = [] { return engine::NullAudioBackend::Installed()->PlayCount("sfx_button_click"); };
    const int before = clicks();
    backKey();
    ASSERT_TRUE(quit->activeSelf());
    EXPECT_EQ(clicks(), before + 1) << "the map's back key clicks as it opens the window";
    // The window is on top: the stages behind it take no touch.
    EXPECT_NE(engine::EventSystem::Current()->Raycast(ScreenOf(ShortcutOf(1)->gameObject())).object,
              &ShortcutOf(1)->gameObject());
    backKey();  // the window's own answer to the key: close
    // The second press closes the window and must not count as a yes to quitting.
    EXPECT_FALSE(quit->activeSelf());
    EXPECT_FALSE(engine::Application::QuitRequested());

    backKey();
    ASSERT_TRUE(quit->activeSelf());
    // Only the window's own quit button asks the application to end.
    Tap(ScreenOf(*quit->FindChild("Panel/QuitButton")));
    EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(StageMapSceneTest, EveryStaticTextOfTheMapHasItsTranslation) {
    StartGame();
    // Hidden windows included: every text the map can show.
    const std::vector<UiTranslator*> translators = engine::FindObjectsOfType<UiTranslator>(true);
    // Several texts may share a key, and the set keeps each one once.
    std::set<std::string> keys;
    for (const UiTranslator* t : translators)
        keys.insert(t->KeyString());
    // These keys prove that the search really reached the hidden windows and goal texts; without
    // them an empty result would pass the loop below.
    for (const char* key : {"map.brief.start", "map.brief.best", "map.tip.title", "map.dev.goldup", "map.dev.initdata",
                            "stage.goal.score", "stage.goal.gem", "stage.goal.mine", "stage.goal.click"})
        EXPECT_EQ(keys.count(key), 1u) << key;
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        // Each key is looked up under all three language codes used here.
        for (int lc : {1, 2, 3}) {
            const std::string text = Gm()->TextMng().GetText(lc, key);
            EXPECT_FALSE(text.empty());
            // Getting the key itself back counts as a missing translation, just like an empty
            // text.
            EXPECT_NE(text, key);
        }
    }
}

TEST_F(StageMapSceneTest, TheLanguageWindowGetsOnlyTheTextsOnTheScreen) {
    StartGame(40);
    SetLevel(3);
    ASSERT_NE(Revisit(), nullptr);
    // Collects the keys on offer at this moment and checks that each one belongs to a text whose
    // parents are all active too.
    auto keys = [this] {
        std::set<std::string> shown;
        for (const UiTranslator* t : Map()->GetAllUiTranslator()) {
            EXPECT_TRUE(t->gameObject().activeInHierarchy()) << t->KeyString();
            shown.insert(t->KeyString());
        }
        return shown;
    };
    EXPECT_EQ(keys().count("map.brief.start"), 0u) << "the brief is hidden";
    EXPECT_EQ(keys().count("map.tip.title"), 0u);
    Tap(ScreenOf(ShortcutOf(2)->gameObject()));
    ASSERT_TRUE(Map()->Brief()->IsActive());
    // The same key appears once the brief is open and goes again when it closes, so the list is
    // made afresh for each call.
    EXPECT_EQ(keys().count("map.brief.start"), 1u);
    Tap(ScreenOf(*Find(StageMapSceneBuilder::kBriefCloseButtonPath)));
    EXPECT_EQ(keys().count("map.brief.start"), 0u);
}

TEST_F(StageMapSceneTest, ResettingTheDataLeavesAFreshSaveWithTheStarterItemsAndQuits) {
    StartGame(40, nullptr, true);  // the testers' buttons exist in such builds only
    // Every kind of progress gets a value other than its starting one, so that each check after
    // the reset can fail on its own.
    SetLevel(5);
    Gm()->Player().AddGold(500);
    AddRecord(1, 3, 900);
    Gm()->AddItemCount(ItemID::Item_ID_Minescope, 4);
    Gm()->QuestMng().Accumulate().findGem_ = 30;
    // A key the game does not know, to show that the reset wipes the whole store and not just the
    // game's own entries.
    engine::PlayerPrefs::SetString("stray", "x");

    Tap(ScreenOf(*Find(StageMapSceneBuilder::kInitDataButtonPath)));
    EXPECT_EQ(Gm()->Player().Level(), 1);
    EXPECT_EQ(Gm()->Player().Gold(), 0);
    EXPECT_TRUE(Gm()->PlayerRecordList().empty());
    // The four minescopes are gone and only the two starter items are left, in this order.
    ASSERT_EQ(Gm()->PlayerItemList().size(), 2u);
    EXPECT_EQ(Gm()->PlayerItemList()[0].itemId_, ItemID::Item_ID_Check);
    EXPECT_EQ(Gm()->PlayerItemList()[0].count_, 1);
    EXPECT_EQ(Gm()->PlayerItemList()[1].itemId_, ItemID::Item_ID_Explode);
    EXPECT_EQ(Gm()->QuestMng().Accumulate().findGem_, 0);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("stray"));
    // The stray key is gone while this one is there, so a fresh save was written after the wipe.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("player"));
    EXPECT_TRUE(engine::Application::QuitRequested());
}

}  // namespace
