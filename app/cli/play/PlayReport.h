// The JSON that `play` prints: the stage result, the clicks left, the turns, the board and its
// monsters as they were left, the player's items and gold after the attempt, how far the tutorial
// went, and (with --trace) the log.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class GameManager;
class MainBoard;
struct StageResultInfo;

namespace cli {

class PlayReport {
public:
    using Json = nlohmann::ordered_json;

    // What the stage screen showed at one moment, taken while it still exists.
    struct BoardState {
        int remainClickCount = 0;
        int turns = 0;
        Json board = Json::array();     // rows from the top; each slot null or a cell
        Json monsters = Json::array();  // in spawn order: {"id", "x", "y", "life"}
        int tutorialSteps = 0;          // steps the tutorial entered
        bool tutorialFinished = false;  // it ran to its end (not skipped)
    };
    // What the player owns.
    struct PlayerState {
        Json items = Json::array();  // the item list in its order: {"itemid": …, "itemcount": …}
        int gold = 0;
    };

    // The result's fields under their names without the trailing underscore.
    static Json Result(const StageResultInfo& r);
    // Rows from the top (y = Y−1 first), slots from the left: null for an empty slot, else
    // {"type": "CT_GEM", "open": …, "hint": …, "checked": …}; the monsters with lives left, and
    // the tutorial's steps.
    static BoardState Capture(const MainBoard& board);
    static PlayerState Capture(const GameManager& gm);

    // The whole output as one line (no newline): "result" (null when the stage never ended),
    // "remainClickCount", "turns", "board", "items", "gold", "monsters", "tutorial" ({"steps",
    // "finished"}), and "log" when given.
    static std::string Line(const std::optional<StageResultInfo>& result, const BoardState& state,
                            const PlayerState& player, const std::vector<std::string>* log);
};

}  // namespace cli
