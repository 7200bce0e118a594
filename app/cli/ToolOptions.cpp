/*
 * Turns option words into checked values and tests a stage against the level table. The parsers of
 * single words return nothing and stay silent on bad input, leaving the wording to the caller,
 * whereas ReadScript and CheckStage write their own line to `err`. A command therefore must not
 * add a second message after those two.
 */
#include "app/cli/ToolOptions.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "board/StageTypeBase.h"
#include "game/GameManager.h"

namespace cli {
namespace {

// Accepts a minus sign, so callers set their own lower bound: "-3" comes back as -3 and
// StageNumber then drops it. Trailing characters and overflow give none.
std::optional<int> WholeNumber(std::string_view word) {
    int v = 0;
    const auto r = std::from_chars(word.data(), word.data() + word.size(), v);
    if (word.empty() || r.ec != std::errc() || r.ptr != word.data() + word.size())
        return std::nullopt;
    return v;
}

}  // namespace

std::optional<int> ToolOptions::StageNumber(const std::string& word) {
    const auto v = WholeNumber(word);
    if (!v || *v < 1)
        return std::nullopt;
    return v;
}

std::optional<ToolOptions::Size> ToolOptions::ParseSize(const std::string& word) {
    const std::size_t x = word.find('x');
    if (x == std::string::npos)
        return std::nullopt;
    // The split is at the first 'x': "640x480" gives 640 and 480, while "640x480x2" leaves "480x2"
    // for the height, which is refused, as is the empty half of "640x".
    const auto w = WholeNumber(std::string_view(word).substr(0, x));
    const auto h = WholeNumber(std::string_view(word).substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > kMaxSide || *h > kMaxSide)
        return std::nullopt;
    return Size{*w, *h};
}

std::optional<PlayBot::Style> ToolOptions::Player(const std::string& word) {
    if (word == "bot")
        return PlayBot::Style::AvoidMines;
    if (word == "tap-mines")
        return PlayBot::Style::TapMines;
    return std::nullopt;
}

std::optional<PlayScript> ToolOptions::ReadScript(const std::string& path, const char* tool, std::ostream& err) {
    std::error_code ec;
    // Tested before opening because some systems open a folder as a stream and fail only on
    // reading, which would give a less helpful message.
    if (std::filesystem::is_directory(path, ec)) {
        err << tool << ": the script '" << path << "' is a folder, not a file\n";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in)
        text << in.rdbuf();
    // The test is on `in`, not on `text`: copying an empty file sets the fail bit of `text` alone,
    // so an empty script still reaches Parse.
    if (!in || in.bad()) {
        err << tool << ": cannot read the script '" << path << "'\n";
        return std::nullopt;
    }
    std::string problem;
    auto script = PlayScript::Parse(text.str(), problem);
    if (!script)
        err << tool << ": " << problem << "\n";
    return script;
}

bool ToolOptions::CheckStage(GameManager& gm, int stage, const PlayScript* script, const char* tool,
                             std::ostream& err) {
    const StageLevelData* level = gm.GetStageLevelData(stage);
    if (!level || level->level != stage) {
        err << tool << ": stage " << stage << " is not in the level table (it has stages 1 to "
            << gm.LastStageNumber() << ")\n";
        return false;
    }
    if (script) {
        // The height is capped at yCellMax_, so clicks are measured against at most that many rows
        // even where the level's y is larger.
        if (auto problem = script->CheckBoard(level->x, std::min(level->y, StageTypeBase::yCellMax_))) {
            err << tool << ": " << *problem << "\n";
            return false;
        }
    }
    return true;
}

}  // namespace cli
