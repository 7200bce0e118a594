// Plays every attempt of a simulation on worker threads, each attempt on its own engine, and
// hands the outcomes back in attempt order whatever thread played them.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "app/cli/simulate/StageAttempt.h"

namespace cli {

class AttemptJobs {
public:
    // Attempts done so far, per stage in the order given; called on the calling thread a few
    // times a second and once at the end.
    using Progress = std::function<void(const std::vector<int>& done)>;

    // Each stage's `attempts`, attempt i of a stage played with BalanceReport::AttemptSeed(seed,
    // stage, i), on `jobs` threads. outcomes[s][i] is attempt i of stages[s].
    static std::vector<std::vector<StageAttempt::Outcome>> Run(const StageAttempt& attempt, const std::vector<int>& stages,
                                                              int attempts, std::uint64_t seed, int jobs,
                                                              const Progress& progress);
};

}  // namespace cli
