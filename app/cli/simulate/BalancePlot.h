// The simulation's picture for a designer: the share of wins and of one, two and three stars per
// stage along the campaign, the hard stages (wins under kHardWinShare) marked by a red bar.
// gnuplot draws it; the data goes to it in a file, and the picture comes back on its standard
// output, so no path or name from the command line ever enters its script.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace cli {

class BalancePlot {
public:
    using Json = nlohmann::ordered_json;
    static constexpr double kHardWinShare = 0.5;

    // The gnuplot program that draws `report` (BalanceReport::Whole) as a PNG on its standard
    // output; `player` names the bot in the title.
    static std::string Script(const Json& report, const std::string& player);
    // Writes the PNG to `path`; false with `error` set (gnuplot missing or failing, or the file
    // unwritable), and then no file is left behind.
    static bool Write(const Json& report, const std::string& player, const std::string& path, std::string& error);
};

}  // namespace cli
