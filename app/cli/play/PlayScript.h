// A play script: the actions of a scripted stage attempt, one per line.
//
//   # a comment; blank lines are ignored
//   click 2 3      press and release on the cell in slot (2, 3)
//   hold 0 0       press, hold 0.6 s, release (the long press that marks a cell)
//   item minescope press and release that item's button in the item bar (the tables' item
//                  words: check, explode, minescope, hline, ninecells); the next click aims it
//   wait 1.5       let 1.5 s pass
//   buy            the click sale window's buy button
//   close          the click sale window's close button
//   giveup         leave the stage through the pause window's exit button
//   next           the tutorial's next button, once the tutorial shows a step (a step without
//                  one ignores the line, as it ignores a tap)
//   skip           the tutorial's skip button, likewise
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/play/PlayAction.h"

namespace cli {

class PlayScript {
public:
    // Longest wait a line may ask for; anything longer is a typo rather than a test.
    static constexpr double kMaxWaitSeconds = 3600;
    // What a whole script may ask for: its waits together, and its actions. A small file must not
    // keep the tool busy for hours.
    static constexpr double kMaxTotalWaitSeconds = 3600;
    static constexpr int kMaxActions = 10'000;

    // The script in the text, or none with `error` set to "script line N: what is wrong" for the
    // first line that cannot be read.
    static std::optional<PlayScript> Parse(std::string_view text, std::string& error);

    // What is wrong with the first click or hold outside a board of width x height slots, as
    // "script line N: ...", or none.
    std::optional<std::string> CheckBoard(int width, int height) const;

    const std::vector<PlayAction>& Actions() const { return actions_; }

private:
    std::vector<PlayAction> actions_;
};

}  // namespace cli
