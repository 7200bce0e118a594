// The item bar played with the mouse in the real window: the check flag by a long press and by its
// button, the switch, the mine scope, the row opener and a 3x3 opener bought with gold, on a stage
// of the shipped data. With DEEPFOLD_SHOTS naming a folder, each step leaves a PNG of the window's
// frame there, for a person to look at.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "board/Cell.h"
#include "board/CellHolder.h"
#include "board/MainBoard.h"
#include "board/StageInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/ResourceManager.h"
#include "stage/BaseItem.h"
#include "stage/GameStageCanvas.h"
#include "stage/GameStageItemManager.h"
#include "stage/StageItemButton.h"
#include "tables/StageShopData.h"
#include "tests/window/WindowFixture.h"

namespace {

// A score goal only: the stage plays on until its clicks are spent, whatever the items find, and
// its board refills from above without end.
constexpr int kStage = 6;

int Id(ItemID id) { return static_cast<int>(id); }

bool HoldsSomething(const Cell& c) { return c.IsGem() || c.IsMine(); }

// Closed, unmarked and at rest: a cell the player can aim at.
bool Aimable(const Cell& c) {
    return !c.IsOpen() && !c.IsChecked() && c.State() == Cell::CellState::CS_NORMAL;
}

std::string Where(const Cell& c) {
    const CellHolder* h = c.Holder();
    return h ? "(" + std::to_string(h->X()) + ", " + std::to_string(h->Y()) + ")" : "(no slot)";
}

// A cell an opener must reach, and what it held when the opener was used.
struct Target {
    engine::WeakRef<Cell> cell;
    bool holds = false;
    std::string where;
};

// Opened when empty; marked with `id` and still closed when it holds a gem or a mine.
bool Reached(const Target& t, ItemID id) {
    const Cell* c = t.cell.Get();
    return c && (t.holds ? c->IsAppliedItem(id) && !c->IsOpen() : c->IsOpen());
}

bool AllReached(const std::vector<Target>& targets, ItemID id) {
    return std::all_of(targets.begin(), targets.end(), [id](const Target& t) { return Reached(t, id); });
}

std::string Describe(const std::vector<Target>& targets, ItemID id) {
    std::ostringstream out;
    for (const Target& t : targets) {
        const Cell* c = t.cell.Get();
        out << t.where << (t.holds ? " gem/mine: " : " empty: ")
            << (!c ? "gone" : c->IsOpen() ? "open" : c->IsAppliedItem(id) ? "marked" : "closed") << "\n";
    }
    return out.str();
}

class WindowItemsTest : public WindowFixture {
protected:
    BaseItem* ItemOf(ItemID id) { return Items()->GetItem(id); }
    StageInfo& Record() { return *Board()->stageInfo(); }
    int Gold() { return Manager()->Player().Gold(); }

    // The stage shop's gold price of the item's purchase number `buyTimes` (0 = the first) in a stage.
    int Price(ItemID id, int buyTimes) {
        const StageShopData* row = Manager()->StageShop().GetShopDataByGoodsInfo(GoodsType::GT_Item, Id(id), buyTimes);
        EXPECT_NE(row, nullptr) << "the stage shop sells no item " << Id(id);
        return row ? row->goldPrice_ : 0;
    }

    // The player's units of that item; -1 when the player has no record of it.
    int Owned(ItemID id) {
        for (const ItemData& d : Manager()->PlayerItemList())
            if (d.itemId_ == id)
                return d.count_;
        return -1;
    }

    // The first aimable cell in row order that `fits`, or null.
    Cell* FindCell(const std::function<bool(const Cell&)>& fits) {
        const MainBoard* b = Board();
        for (int y = 0; y < b->Height(); ++y)
            for (int x = 0; x < b->Width(); ++x)
                if (Cell* c = b->CellAt(x, y); c && Aimable(*c) && fits(*c))
                    return c;
        return nullptr;
    }

    // The closed cells of slots x0..x1, y0..y1 (clipped to the board).
    std::vector<Target> ClosedCells(int x0, int x1, int y0, int y1) {
        const MainBoard* b = Board();
        std::vector<Target> out;
        for (int y = std::max(y0, 0); y <= std::min(y1, b->Height() - 1); ++y)
            for (int x = std::max(x0, 0); x <= std::min(x1, b->Width() - 1); ++x)
                if (Cell* c = b->CellAt(x, y); c && !c->IsOpen())
                    out.push_back({c, HoldsSomething(*c), Where(*c)});
        return out;
    }

    // The button shows the picture of that state.
    bool Shows(ItemID id, ItemButtonState state) {
        return ButtonOf(id)->GetComponent<engine::Image>()->sprite() ==
               ResourceManager::Instance()->GetItemButtonSprite(id, static_cast<int>(state));
    }
    std::string Counter(ItemID id) {
        return ButtonOf(id)->gameObject().FindChild("Counter/Text")->GetComponent<engine::Text>()->text();
    }
    bool CoinShown(ItemID id) { return ButtonOf(id)->gameObject().FindChild("Counter/GoldIcon")->activeInHierarchy(); }

    // The item's button tapped: it is the selected item and looks it.
    void Select(ItemID id) {
        ASSERT_NO_FATAL_FAILURE(TapItem(id));
        ASSERT_EQ(Items()->SelectedItem(), ItemOf(id)) << "item " << Id(id) << " was not selected";
        EXPECT_TRUE(Shows(id, ItemButtonState::ITS_Active)) << "item " << Id(id);
    }
};

TEST_F(WindowItemsTest, EveryItemOfTheBarIsUsedWithTheMouseAndDoesWhatItsButtonPromises) {
    constexpr ItemID kFlag = ItemID::Item_ID_Check;
    constexpr ItemID kSwitch = ItemID::Item_ID_Explode;
    constexpr ItemID kScope = ItemID::Item_ID_Minescope;
    constexpr ItemID kRow = ItemID::Item_ID_HLineOpener;
    constexpr ItemID kBlock = ItemID::Item_ID_OpenerInNineCells;

    // The player's bag before the stage: one mine scope, one row opener, a 3x3 opener with no unit
    // left and just the gold for its first purchase.
    ASSERT_NO_FATAL_FAILURE(ReachMap());
    GameManager* gm = Manager();
    ASSERT_EQ(Owned(kFlag), 1);
    ASSERT_EQ(Owned(kSwitch), 1);
    gm->AddItemCount(kScope, 1);
    gm->AddItemCount(kRow, 1);
    gm->AddItemCount(kBlock, 1);  // a record is made only for a unit; then none is left
    gm->AddItemCount(kBlock, -1);
    ASSERT_EQ(Owned(kScope), 1);
    ASSERT_EQ(Owned(kRow), 1);
    ASSERT_EQ(Owned(kBlock), 0);
    const int blockPrice = Price(kBlock, 0);
    ASSERT_GT(blockPrice, 0);
    gm->Player().AddGold(blockPrice - Gold());
    gm->Player().SetLevel(kStage);
    ASSERT_NO_FATAL_FAILURE(RevisitMap());
    ASSERT_NO_FATAL_FAILURE(EnterStage(kStage));
    ASSERT_NO_FATAL_FAILURE(WaitForInput());

    // The bar: one button per owned item, in id order; the 3x3 opener asks for its price in gold.
    ASSERT_EQ(Items()->Buttons().size(), 5u);
    for (std::size_t i = 0; i < Items()->Buttons().size(); ++i)
        EXPECT_EQ(Items()->Buttons()[i]->ID(), static_cast<ItemID>(i + 1));
    EXPECT_EQ(Counter(kScope), "1");
    EXPECT_FALSE(CoinShown(kScope));
    EXPECT_EQ(Counter(kBlock), std::to_string(-blockPrice));
    EXPECT_TRUE(CoinShown(kBlock));
    EXPECT_TRUE(Shows(kBlock, ItemButtonState::ITS_Normal)) << "the 3x3 opener can be paid for";
    StageInfo& si = Record();

    // A long press flags a cell when the finger has stayed 0.5 s, not before, and the release
    // opens nothing.
    Cell* first = FindCell(HoldsSomething);
    ASSERT_NE(first, nullptr) << "no closed gem or mine to flag";
    const engine::WeakRef<Cell> firstRef = first;
    const bool firstIsGem = first->IsGem();
    {
        const SDL_Point at = WindowPoint(CellPoint(*first));
        PushMouse(SDL_MOUSEMOTION, at);
        PushMouse(SDL_MOUSEBUTTONDOWN, at);
        StepFor(0.4);
        EXPECT_FALSE(first->IsChecked()) << "flagged before the press was long";
        StepFor(0.2);
        EXPECT_TRUE(first->IsAppliedItem(kFlag)) << "not flagged while the finger is still down";
        PushMouse(SDL_MOUSEBUTTONUP, at);
        game_.StepFrame();
    }
    StepFor(0.2);
    EXPECT_TRUE(first->IsChecked());
    EXPECT_FALSE(first->IsOpen());
    EXPECT_EQ(si.ClickCount(), 0);
    EXPECT_TRUE(WaitsForInput()) << "the release after a long press started a turn";
    ASSERT_NO_FATAL_FAILURE(Shot("1-long-press-flag"));

    // The flag's button stays selected from one tapped cell to the next until it is tapped again.
    ASSERT_NO_FATAL_FAILURE(Select(kFlag));
    Cell* second = FindCell(HoldsSomething);
    ASSERT_NE(second, nullptr) << "no second closed gem or mine to flag";
    const engine::WeakRef<Cell> secondRef = second;
    const bool secondIsGem = second->IsGem();
    TapCell(*second);
    EXPECT_TRUE(second->IsAppliedItem(kFlag));
    EXPECT_FALSE(second->IsOpen());
    EXPECT_EQ(Items()->SelectedItem(), ItemOf(kFlag));
    ASSERT_NO_FATAL_FAILURE(Shot("2-flag-button-selected"));
    ASSERT_NO_FATAL_FAILURE(TapItem(kFlag));
    EXPECT_EQ(Items()->SelectedItem(), nullptr);
    EXPECT_TRUE(Shows(kFlag, ItemButtonState::ITS_Normal));
    EXPECT_EQ(si.ClickCount(), 0);

    // The switch opens both flagged cells at once: each is a found gem or mine, no exploded mine,
    // no click spent, and the switch is not used up.
    const int gems = si.FindGem() + firstIsGem + secondIsGem;
    const int mines = si.FindMine() + !firstIsGem + !secondIsGem;
    const int exploded = si.ExplodeMine();
    ASSERT_NO_FATAL_FAILURE(TapItem(kSwitch));
    ASSERT_TRUE(StepUntil([&] { return si.FindGem() == gems && si.FindMine() == mines; }, 10))
        << "found " << si.FindGem() << " gems and " << si.FindMine() << " mines";
    ASSERT_TRUE(firstRef && secondRef) << "a flagged cell went before it showed what it held";
    EXPECT_TRUE(first->IsOpen());
    EXPECT_TRUE(second->IsOpen());
    ASSERT_NO_FATAL_FAILURE(Shot("3-switch-opened"));
    ASSERT_NO_FATAL_FAILURE(WaitForInput());
    EXPECT_EQ(si.FindGem(), gems);
    EXPECT_EQ(si.FindMine(), mines);
    EXPECT_EQ(si.ExplodeMine(), exploded);
    EXPECT_EQ(si.ClickCount(), 0);
    EXPECT_EQ(Owned(kSwitch), 1);
    EXPECT_EQ(Items()->SelectedItem(), nullptr);

    // The mine scope on a gem or mine marks it and leaves it closed (an empty cell would open as
    // a click would); its one unit is spent, so the button now asks for gold.
    ASSERT_NO_FATAL_FAILURE(Select(kScope));
    Cell* scoped = FindCell(HoldsSomething);
    if (!scoped)
        scoped = FindCell([](const Cell&) { return true; });
    ASSERT_NE(scoped, nullptr);
    const engine::WeakRef<Cell> scopedRef = scoped;
    const bool scopedHolds = HoldsSomething(*scoped);
    SCOPED_TRACE(std::string("mine scope on ") + (scopedHolds ? "a gem or mine at " : "an empty cell at ") +
                 Where(*scoped));
    const int clicks = si.ClickCount();
    TapCell(*scoped);
    EXPECT_EQ(Owned(kScope), 0);
    EXPECT_EQ(Items()->SelectedItem(), nullptr);
    EXPECT_EQ(Counter(kScope), std::to_string(-Price(kScope, 0)));
    EXPECT_TRUE(CoinShown(kScope));
    if (scopedHolds) {
        EXPECT_TRUE(scoped->IsAppliedItem(kScope));
        EXPECT_FALSE(scoped->IsOpen());
        EXPECT_EQ(si.ClickCount(), clicks);
    } else {
        ASSERT_TRUE(StepUntil([&] { return scopedRef && scopedRef->IsOpen(); }, 5));
        EXPECT_EQ(si.ClickCount(), clicks + 1);
    }
    ASSERT_NO_FATAL_FAILURE(Shot("4-mine-scope-reveal"));
    ASSERT_NO_FATAL_FAILURE(WaitForInput());
    if (scopedHolds) {
        ASSERT_TRUE(scopedRef) << "the scoped cell went";
        EXPECT_TRUE(scoped->IsAppliedItem(kScope));
        EXPECT_FALSE(scoped->IsOpen());
    }

    // The row opener on the row with the most closed cells: every closed cell of the row ends
    // opened or, holding a gem or mine, marked and closed; no click is spent.
    int bestRow = 0;
    std::size_t mostClosed = 0;
    for (int y = 0; y < Board()->Height(); ++y)
        if (const std::size_t n = ClosedCells(0, Board()->Width() - 1, y, y).size(); n > mostClosed) {
            bestRow = y;
            mostClosed = n;
        }
    Cell* rowCell = FindCell([&](const Cell& c) { return c.Holder()->Y() == bestRow; });
    ASSERT_NE(rowCell, nullptr) << "no closed cell to aim the row opener at";
    const std::vector<Target> row = ClosedCells(0, Board()->Width() - 1, bestRow, bestRow);
    ASSERT_NO_FATAL_FAILURE(Select(kRow));
    const int rowClicks = si.ClickCount();
    TapCell(*rowCell);
    EXPECT_EQ(Owned(kRow), 0);
    EXPECT_EQ(Items()->SelectedItem(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return AllReached(row, kRow); }, 10))
        << "row " << bestRow << ":\n" << Describe(row, kRow);
    ASSERT_NO_FATAL_FAILURE(Shot("5-row-opener"));
    ASSERT_NO_FATAL_FAILURE(WaitForInput());
    for (const Target& t : row)
        EXPECT_TRUE(!t.holds || Reached(t, kRow)) << "the mark on " << t.where << " did not stay";
    EXPECT_EQ(si.ClickCount(), rowClicks);

    // The 3x3 opener with no unit left is bought: the gold drops by the shop's price at once, the
    // button asks the next purchase's price, and the block ends opened or marked.
    Cell* centre = nullptr;
    std::size_t blockClosed = 0;
    for (int y = 1; y + 1 < Board()->Height(); ++y)
        for (int x = 1; x + 1 < Board()->Width(); ++x)
            if (Cell* c = Board()->CellAt(x, y); c && Aimable(*c))
                if (const std::size_t n = ClosedCells(x - 1, x + 1, y - 1, y + 1).size(); n > blockClosed) {
                    centre = c;
                    blockClosed = n;
                }
    ASSERT_NE(centre, nullptr) << "no closed cell with a whole 3x3 block around it";
    const int cx = centre->Holder()->X();
    const int cy = centre->Holder()->Y();
    const std::vector<Target> block = ClosedCells(cx - 1, cx + 1, cy - 1, cy + 1);
    ASSERT_NO_FATAL_FAILURE(Select(kBlock));
    const int goldBefore = Gold();
    const int blockClicks = si.ClickCount();
    TapCell(*centre);
    EXPECT_EQ(Gold(), goldBefore - blockPrice);
    EXPECT_EQ(Owned(kBlock), 0);
    EXPECT_EQ(Items()->SelectedItem(), nullptr);
    EXPECT_EQ(Counter(kBlock), std::to_string(-Price(kBlock, 1)));
    EXPECT_TRUE(CoinShown(kBlock));
    ASSERT_TRUE(StepUntil([&] { return AllReached(block, kBlock); }, 10))
        << "block around (" << cx << ", " << cy << "):\n" << Describe(block, kBlock);
    ASSERT_NO_FATAL_FAILURE(Shot("6-bought-3x3"));
    ASSERT_NO_FATAL_FAILURE(WaitForInput());
    for (const Target& t : block)
        EXPECT_TRUE(!t.holds || Reached(t, kBlock)) << "the mark on " << t.where << " did not stay";
    EXPECT_EQ(si.ClickCount(), blockClicks);
    EXPECT_FALSE(StageEnded());
}

}  // namespace
