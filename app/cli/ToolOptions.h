// Option values more than one command reads the same way: a stage number, a play script file, a
// picture size, and the check that a stage is one the level table holds.
#pragma once
#include <iosfwd>
#include <optional>
#include <string>

#include "app/cli/play/PlayBot.h"
#include "app/cli/play/PlayScript.h"

class GameManager;

namespace cli {

class ToolOptions {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };
    // Largest side a --size may ask for; more is a typo, and a picture that size would not fit.
    static constexpr int kMaxSide = 8192;

    // A stage number, 1 or more.
    static std::optional<int> StageNumber(const std::string& word);
    // "WxH", each side from 1 to kMaxSide.
    static std::optional<Size> ParseSize(const std::string& word);
    // The bot's style by the name --player gives it: "bot" (avoids proven mines unless the goal
    // wants them) or "tap-mines" (taps every mine it proves).
    static std::optional<PlayBot::Style> Player(const std::string& word);
    static constexpr const char* kPlayerNames = "bot or tap-mines";
    // The script in the file; none after one line on `err` ("TOOL: cannot read…" or the first bad line).
    static std::optional<PlayScript> ReadScript(const std::string& path, const char* tool, std::ostream& err);
    // True when the level table holds `stage` itself (the game's lookup falls back to the first or
    // last level, and a tool must not play another stage); else one line on `err`. With a script,
    // also checks its clicks stay on that stage's board.
    static bool CheckStage(GameManager& gm, int stage, const PlayScript* script, const char* tool, std::ostream& err);
};

}  // namespace cli
