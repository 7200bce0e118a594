// One step of a play script: what the tester's finger does, and the script line it came from.
#pragma once
#include <string>

#include "tables/GameTypes.h"

namespace cli {

enum class PlayActionKind : int {
    Click = 0,   // press and release on a cell in one frame
    Hold = 1,    // press, hold, release: the long press that marks a cell
    Wait = 2,    // let time pass
    Buy = 3,     // the sale window's buy button
    Close = 4,   // the sale window's close button
    GiveUp = 5,  // the pause window's exit button
    Item = 6,    // an item's button in the item bar: selects it for the next click
    Next = 7,    // the tutorial's next button
    Skip = 8,    // the tutorial's skip button
};

struct PlayAction {
    PlayActionKind kind = PlayActionKind::Click;
    int x = 0;             // slot column for Click and Hold, from the left
    int y = 0;             // slot row for Click and Hold, 0 = the bottom row
    double seconds = 0;    // for Wait
    ItemID item = ItemID::Item_ID_None;  // for Item
    std::string itemWord;  // for Item, as the script wrote it
    int line = 0;          // the script line, from 1
};

}  // namespace cli
