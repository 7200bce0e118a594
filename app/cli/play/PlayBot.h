// A simple player for `play --bot`: it reads only what a player sees (BotView) and presses the cell
// it can prove safe from the open hints, the likeliest gem first; with none, the least risky closed
// cell by the hints' counts. While the mine goal wants mines, it takes a mine it can prove.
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

    struct Choice {
        int x = 0;
        int y = 0;
        double mineRisk = 0;   // 0 when proven safe, 1 when proven a mine
        double gemChance = 0;  // from the positive hints around it
    };

    // The cell to press next, or none when no cell can be pressed. `refused`: cells the board
    // did not take in this wait (a monster, the tutorial), which are skipped.
    static std::optional<Choice> Choose(const BotView& view, const std::vector<IntTwo>& refused = {});
};

}  // namespace cli
