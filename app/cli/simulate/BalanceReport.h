// The report of a simulation: for each stage, its attempts' wins, stars, score, clicks left and
// turns (10th, 50th and 90th percentiles), the gem and mine means, and the game and wall time
// spent. Counts rather than rates, so that the figures add up.
#pragma once
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/cli/simulate/StageAttempt.h"

namespace cli {

class BalanceReport {
public:
    using Json = nlohmann::ordered_json;

    // Attempts a stage may be given: each has its own seed below the next stage's.
    static constexpr int kMaxAttempts = 1'000'000;

    // The seed of attempt `i` (from 0) of `stage` in a simulation with seed `seed`:
    // seed × 10^9 + stage × 10^6 + i, modulo 2^64.
    static std::uint64_t AttemptSeed(std::uint64_t seed, int stage, int i);

    // {"stage", "attempts", "wins", "stars": [n0, n1, n2, n3], "score", "clicksLeft", "turns"
    // ({"p10", "p50", "p90"}), "scoreMean", "findGem", "findMine", "explodeMine" (means), "gameSeconds",
    // "wallSeconds" (sums)}. The outcomes in attempt order, so that sums come out the same.
    static Json Stage(int stage, const std::vector<StageAttempt::Outcome>& outcomes);
    // {"seed", "stages": [...]}.
    static Json Whole(std::uint64_t seed, const std::vector<Json>& stages);
};

}  // namespace cli
