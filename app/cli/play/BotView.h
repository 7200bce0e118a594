// The board as a player sees it: which slots hold a cell, which cells are open and the hints they
// show, which are marked, where monsters stand, the goal counters, the item bar's buttons and the
// tutorial's step. Nothing that lies under a closed cell.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/GameTypes.h"
#include "tables/TutorialData.h"
#include "tables/ValueTypes.h"

class MainBoard;

namespace cli {

class BotView {
public:
    struct Slot {
        bool present = false;  // a cell is in the slot
        bool open = false;
        bool checked = false;  // marked (only closed cells carry marks)
        bool blocked = false;  // a monster stands on it
        int hint = 0;          // what an open cell shows
    };
    // A tutorial step on the screen: its finger, the item whose button its hole shows, its
    // buttons, and what its text asks for.
    struct Guide {
        TutorialData::NextStepEvent ends = TutorialData::NextStepEvent::NSE_CellClick;
        IntTwo finger{-1, -1};  // the cell the finger points at; (-1, -1) for none
        ItemID item = ItemID::Item_ID_None;
        bool nextShown = false;
        bool skipShown = false;
    };

    static BotView FromBoard(const MainBoard& board);
    // A text picture, rows from the top, slots separated by blanks: "#" closed, "F" marked,
    // "M" closed under a monster, "." empty slot, a number an open cell with that hint. None with
    // `error` set for a bad picture (tests use it).
    static std::optional<BotView> FromText(std::string_view picture, std::string& error);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool InBoard(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }
    const Slot& At(int x, int y) const { return slots_[static_cast<std::size_t>(x * height_ + y)]; }
    Slot& At(int x, int y) { return slots_[static_cast<std::size_t>(x * height_ + y)]; }
    // A closed cell the player can press: not marked and no monster on it.
    bool Clickable(int x, int y) const;

    // The item bar shows a button for that item.
    bool BarHolds(ItemID id) const;

    // Mines still wanted by the goal counter (0 when the stage has no mine goal or it is met).
    int minesWanted = 0;
    // The items whose buttons the bar shows, in ascending id.
    std::vector<ItemID> barItems;
    // The item whose button shows selected: the next click aims it.
    ItemID selected = ItemID::Item_ID_None;
    // The tutorial's step while one is shown.
    std::optional<Guide> guide;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Slot> slots_;  // [x, y] at x * height_ + y
};

}  // namespace cli
