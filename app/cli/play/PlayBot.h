// A simple player for `play --bot`: it reads only what a player sees (BotView) and presses the cell
// it can prove safe from the open hints, the likeliest gem first; with none, the least risky closed
// cell by the hints' counts. While the mine goal wants mines, it takes a mine it can prove: with the
// check flag and the switch in the bar it marks the proven mines and presses the switch, which
// costs no clicks; without them it steps on the mine.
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
    };

    struct Choice {
        Move move = Move::Press;
        int x = 0;
        int y = 0;
        double mineRisk = 0;   // 0 when proven safe, 1 when proven a mine
        double gemChance = 0;  // from the positive hints around it
    };

    // The next move, or none when nothing can be done. `refused`: cells the board did not take in
    // this wait (a monster, the tutorial), which are skipped; `switchRefused`: the switch did
    // nothing in this wait.
    static std::optional<Choice> Choose(const BotView& view, const std::vector<IntTwo>& refused = {},
                                        bool switchRefused = false);
};

}  // namespace cli
