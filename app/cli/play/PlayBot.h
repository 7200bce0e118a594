// A simple player for `play --bot`: it reads only what a player sees (BotView) and presses the cell
// it can prove safe from the open hints, the likeliest gem first; with none, the least risky closed
// cell by the hints' counts. While the mine goal wants mines, it takes a mine it can prove: with the
// check flag and the switch in the bar it marks the proven mines and presses the switch, which
// costs no clicks; without them it steps on the mine. A tutorial step is done as it asks. The
// careless style taps every mine it can prove, goal or not, and never marks one.
#pragma once
#include <optional>
#include <vector>

#include "app/cli/play/BotView.h"
#include "tables/ValueTypes.h"

namespace cli {

class PlayBot {
public:
    // The chance of a mine under a closed cell no hint speaks for.
    static constexpr double kUnknownMineRisk = 0.15;

    enum class Move : int {
        Press = 0,   // click the cell
        Flag = 1,    // hold on the cell, which marks it
        Switch = 2,  // press the switch's button (no cell)
        Item = 3,    // press the button of `item`: the tutorial asks for it, or it is put back
        Next = 4,    // the tutorial's next button
        Skip = 5,    // the tutorial's skip button
        Wait = 6,    // nothing to press: the tutorial's step goes on by itself
    };

    // How it treats the mines it has proven.
    enum class Style : int {
        AvoidMines = 0,  // presses them only while the mine goal wants them
        TapMines = 1,    // presses them before anything else, and never marks them
    };

    struct Choice {
        Move move = Move::Press;
        int x = 0;
        int y = 0;
        double mineRisk = 0;   // 0 when proven safe, 1 when proven a mine
        double gemChance = 0;  // from the positive hints around it
        ItemID item = ItemID::Item_ID_None;  // for Item
    };

    // The next move, or none when nothing can be done. `refused`: cells the board did not take in
    // this wait, which are skipped; `switchRefused`: the switch did nothing in this wait. A
    // tutorial step comes first: the cell its finger points at when a click ends it, the item it
    // asks for (skip when the bar lacks it), its next button, or a wait while it goes on by
    // itself; a step that takes any click is played as the board stands, and one where nothing
    // is left to press is skipped. Otherwise a selected item is put back before any press.
    static std::optional<Choice> Choose(const BotView& view, const std::vector<IntTwo>& refused = {},
                                        bool switchRefused = false, Style style = Style::AvoidMines);
};

}  // namespace cli
