/*
 * Boils the outcomes of a stage's attempts down to one JSON object, and puts such objects beside
 * the seed to make the whole report. Stage walks the outcomes once, adding up sums and gathering
 * the values that need ranking, then hands those lists to Percentiles. AttemptSeed stands apart
 * and uses nothing but its arguments, so the seed of a single attempt can be worked out again at
 * will.
 */
#include "app/cli/simulate/BalanceReport.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace cli {
namespace {

// Nearest rank: the smallest value at least p % of the attempts reach or stay under.
BalanceReport::Json Percentiles(std::vector<int> values) {
    std::sort(values.begin(), values.end());
    auto at = [&](int p) {
        if (values.empty())
            return 0;
        // With 25 values p10 has rank ceil(2.5) = 3, the third smallest. The max keeps a rank of 0
        // from wrapping round below the first index.
        const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(values.size())));
        return values[std::max<std::size_t>(rank, 1) - 1];
    };
    return BalanceReport::Json{{"p10", at(10)}, {"p50", at(50)}, {"p90", at(90)}};
}

// To the millisecond: the frames' sum carries the rounding of 1/60 s.
double Millis(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

}  // namespace

std::uint64_t BalanceReport::AttemptSeed(std::uint64_t seed, int stage, int i) {
    // Seed 7, stage 12, attempt 34 gives 7,012,000,034.
    return seed * 1'000'000'000ull + static_cast<std::uint64_t>(stage) * 1'000'000ull + static_cast<std::uint64_t>(i);
}

BalanceReport::Json BalanceReport::Stage(int stage, const std::vector<StageAttempt::Outcome>& outcomes) {
    int wins = 0;
    std::array<int, 4> stars{};
    std::vector<int> score, clicksLeft, turns;
    long long gems = 0, mines = 0, exploded = 0, points = 0;
    double gameSeconds = 0, wallSeconds = 0;
    for (const StageAttempt::Outcome& o : outcomes) {
        wins += o.success ? 1 : 0;
        // The clamp keeps a star count outside 0 to 3 from indexing past the four slots.
        ++stars[static_cast<std::size_t>(std::clamp(o.stars, 0, 3))];
        score.push_back(o.score);
        points += o.score;
        clicksLeft.push_back(o.clicksLeft);
        turns.push_back(o.turns);
        gems += o.findGem;
        mines += o.findMine;
        exploded += o.explodeMine;
        gameSeconds += o.gameSeconds;
        wallSeconds += o.wallSeconds;
    }
    // Without attempts the means divide by 1 and come out as 0, not as NaN.
    const double n = outcomes.empty() ? 1.0 : static_cast<double>(outcomes.size());
    return Json{{"stage", stage},
                {"attempts", outcomes.size()},
                {"wins", wins},
                {"stars", stars},
                {"score", Percentiles(std::move(score))},
                {"scoreMean", static_cast<double>(points) / n},
                {"clicksLeft", Percentiles(std::move(clicksLeft))},
                {"turns", Percentiles(std::move(turns))},
                {"findGem", static_cast<double>(gems) / n},
                {"findMine", static_cast<double>(mines) / n},
                {"explodeMine", static_cast<double>(exploded) / n},
                {"gameSeconds", Millis(gameSeconds)},
                {"wallSeconds", Millis(wallSeconds)}};
}

BalanceReport::Json BalanceReport::Whole(std::uint64_t seed, const std::vector<Json>& stages) {
    return Json{{"seed", seed}, {"stages", stages}};
}

}  // namespace cli
