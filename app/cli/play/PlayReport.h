// The JSON that `play` prints: the stage result, the clicks left, the turns, the board as it was
// left, the player's items and gold after the attempt, and (with --trace) the log.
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

    // What the board showed at one moment, taken while it still exists.
    struct BoardState {
        int remainClickCount = 0;
        int turns = 0;
        Json board = Json::array();  // rows from the top; each slot null or a cell
    };
    // What the player owns.
    struct PlayerState {
        Json items = Json::array();  // the item list in its order: {"itemid": …, "itemcount": …}
        int gold = 0;
    };

    // The result's fields under their names without the trailing underscore.
    static Json Result(const StageResultInfo& r);
    // Rows from the top (y = Y−1 first), slots from the left: null for an empty slot, else
    // {"type": "CT_GEM", "open": …, "hint": …, "checked": …}.
    static BoardState Capture(const MainBoard& board);
    static PlayerState Capture(const GameManager& gm);

    // The whole output as one line (no newline): "result" (null when the stage never ended),
    // "remainClickCount", "turns", "board", "items", "gold", and "log" when given.
    static std::string Line(const std::optional<StageResultInfo>& result, const BoardState& state,
                            const PlayerState& player, const std::vector<std::string>* log);
};

}  // namespace cli
