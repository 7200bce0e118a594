// The item bar's selection on its own, a tutorial that never started (it lets everything through),
// and the press tracker that turns a hold into a long press.
#include <gtest/gtest.h>

#include "board/Cell.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/platform/Handheld.h"
#include "game/GameManager.h"
#include "stage/CheckItem.h"
#include "stage/DragHandler.h"
#include "stage/GameStageGold.h"
#include "stage/GameStageItemManager.h"
#include "stage/MineScopeItem.h"
#include "stage/TutorialInputClickCell.h"
#include "stage/TutorialInputDragCell.h"
#include "stage/TutorialInputNextButton.h"
#include "stage/TutorialInputUseItem.h"
#include "stage/TutorialUiManager.h"
#include "tests/stage/StageTestSupport.h"

namespace {

// Gives each test a runner, the game manager and an empty item bar, in that order, since the later
// two are obtained while the runner already exists. The log function belongs to a shared instance,
// so the destructor takes it out again; otherwise it would stay set for the next test.
class NeighboursTest : public ::testing::Test {
protected:
    ~NeighboursTest() override { LogWrapper::Instance().SetExtLogFunc(nullptr); }
    engine::HeadlessRunner runner_;
    GameManager* gm_ = GameManager::Instance();
    GameStageItemManager* items_ = engine::GameObject::Create("Items")->AddComponent<GameStageItemManager>();
};

TEST_F(NeighboursTest, SelectingReleasingAndCancellingItems) {
    // The items are given pointers to these records. Declared first, the records are destroyed
    // after the items.
    ItemData checkRec{ItemID::Item_ID_Check, 1};
    ItemData scopeRec{ItemID::Item_ID_Minescope, 1};
    CheckItem check;
    MineScopeItem scope;
    check.Init(&checkRec, nullptr);
    scope.Init(&scopeRec, nullptr);
    EXPECT_TRUE(check.IsSkill());
    EXPECT_FALSE(scope.IsSkill());
    // The result tells whether the item is selected after the press: true for a new choice, false
    // when the press released it.
    EXPECT_TRUE(items_->OnItemButtonClick(&check));
    EXPECT_EQ(items_->SelectedItem(), &check);
    EXPECT_TRUE(items_->OnItemButtonClick(&scope));  // the other one is released
    EXPECT_EQ(items_->SelectedItem(), &scope);
    // Created after the first two presses, so the count at the end covers just what follows.
    stagetest::GameLog log;
    // Cancelling names the item that is meant. Here the mine scope (id 3) is selected and the
    // check (id 1) is named, so the selection stays and one warning is logged.
    items_->CancelSelectedItem(ItemID::Item_ID_Check);
    EXPECT_EQ(items_->SelectedItem(), &scope);
    EXPECT_EQ(log.Count("Warn", "CancelSelectedItem() selectedItem id: 3, argItem id: 1"), 1);
    EXPECT_FALSE(items_->OnItemButtonClick(&scope));  // pressed again: deselected
    EXPECT_EQ(items_->SelectedItem(), nullptr);
    items_->CancelSelectedItem(ItemID::Item_ID_Check);  // nothing selected: nothing
    // Still one line: neither the deselecting press nor the cancel without a selection logged
    // anything.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(NeighboursTest, TheRefreshShowsThePlayersGold) {
    auto* gold = engine::GameObject::Create("Gold")->AddComponent<GameStageGold>();
    engine::Text* text = stagetest::MakeText("GoldText");
    // The caution text may be null; the gold is shown without it.
    gold->SetTexts(text, nullptr);
    items_->SetGold(gold);
    // AddGold takes a difference, so the player ends up with 1234 whatever they had before.
    gm_->Player().AddGold(1234 - gm_->Player().Gold());
    items_->UpdateItemUI();
    EXPECT_EQ(text->text(), "1,234");
}

// InputEvent answers whether an input may go ahead. With no tutorial running the answer is true
// for each kind, so callers can ask without checking IsActive() first. A next-button input made
// with false has the type TIT_None.
TEST_F(NeighboursTest, ATutorialThatNeverStartedLetsEveryInputThrough) {
    auto* tutorial = engine::GameObject::Create("Tutorial")->AddComponent<TutorialUiManager>();
    EXPECT_FALSE(tutorial->IsActive());
    EXPECT_FALSE(tutorial->IsShown());
    EXPECT_TRUE(tutorial->InputEvent(TutorialInputClickCell(1, 2, ItemID::Item_ID_None)));
    EXPECT_TRUE(tutorial->InputEvent(TutorialInputDragCell(1, 2)));
    EXPECT_TRUE(tutorial->InputEvent(TutorialInputUseItem(ItemID::Item_ID_Explode)));
    EXPECT_TRUE(tutorial->InputEvent(TutorialInputNextButton(true)));
    EXPECT_EQ(TutorialInputClickCell(0, 0, ItemID::Item_ID_None).InputType(),
              TutorialInput::TutorialInputType::TIT_CellClick);
    EXPECT_EQ(TutorialInputNextButton(false).InputType(), TutorialInput::TutorialInputType::TIT_None);
}

// The limit is 500 ms. At 0.45 s the question gives null and must neither use up the press nor
// restart its time; at 0.51 s it gives the cell.
TEST_F(NeighboursTest, APressBecomesALongPressOnceAfterHalfASecond) {
    DragHandler drag;
    EXPECT_EQ(drag.DragTick(), 500);
    Cell* cell = engine::GameObject::Create("Cell")->AddComponent<Cell>();
    EXPECT_EQ(drag.CheckDragTick(), nullptr);  // nothing pressed
    drag.ResetInfo(cell);
    EXPECT_EQ(drag.currentCell(), cell);
    runner_.RunFor(0.45);
    EXPECT_EQ(drag.CheckDragTick(), nullptr);
    EXPECT_FALSE(drag.DragEnd());
    runner_.RunFor(0.06);
    EXPECT_EQ(drag.CheckDragTick(), cell);
    // DragEnd() turns true when the cell is handed out, not when the time runs out, and stays so
    // until Clear().
    EXPECT_TRUE(drag.DragEnd());
    EXPECT_EQ(drag.CheckDragTick(), nullptr);  // handed out once
    drag.Clear();
    EXPECT_EQ(drag.currentCell(), nullptr);
    EXPECT_FALSE(drag.DragEnd());
}

TEST_F(NeighboursTest, ACellClearedWhilePressedIsForgotten) {
    DragHandler drag;
    Cell* cell = engine::GameObject::Create("Cell")->AddComponent<Cell>();
    drag.ResetInfo(cell);
    cell->gameObject().Destroy();
    // 0.6 s is past the limit, so the null below comes from the destroyed cell and not from too
    // short a press.
    runner_.RunFor(0.6);
    EXPECT_EQ(drag.currentCell(), nullptr);
    EXPECT_EQ(drag.CheckDragTick(), nullptr);
}

}  // namespace
