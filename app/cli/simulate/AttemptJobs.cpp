/*
 * Spreads the attempts of all stages over worker threads through one shared counter and gathers
 * the outcomes in a table sized beforehand. Each worker takes the next number, plays that attempt
 * and stores it in a slot no other worker touches, so the table needs no lock. The calling thread
 * meanwhile wakes at intervals to report progress, until the last worker to finish signals it.
 */
#include "app/cli/simulate/AttemptJobs.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "app/cli/simulate/BalanceReport.h"

namespace cli {

std::vector<std::vector<StageAttempt::Outcome>> AttemptJobs::Run(const StageAttempt& attempt,
                                                                const std::vector<int>& stages, int attempts,
                                                                std::uint64_t seed, int jobs, const Progress& progress) {
    std::vector<std::vector<StageAttempt::Outcome>> outcomes(stages.size(),
                                                            std::vector<StageAttempt::Outcome>(static_cast<std::size_t>(attempts)));
    const std::size_t total = stages.size() * static_cast<std::size_t>(attempts);
    // Work is handed out in stage order, so the stages finish one after another.
    std::atomic<std::size_t> next{0};
    const auto done = std::make_unique<std::atomic<int>[]>(stages.size());
    std::mutex mutex;
    std::condition_variable finished;
    // At least one thread, and no more than there are attempts: 8 jobs for 3 attempts give 3.
    jobs = static_cast<int>(std::clamp<std::size_t>(total, 1, static_cast<std::size_t>(std::max(jobs, 1))));
    int running = jobs;

    auto work = [&] {
        for (std::size_t k = next++; k < total; k = next++) {
            // With 10 attempts a stage, k = 23 is attempt 3 of stages[2]. With no attempts the
            // loop is not entered, so nothing divides by zero.
            const std::size_t s = k / static_cast<std::size_t>(attempts);
            const int i = static_cast<int>(k % static_cast<std::size_t>(attempts));
            outcomes[s][static_cast<std::size_t>(i)] = attempt.Play(stages[s], BalanceReport::AttemptSeed(seed, stages[s], i));
            ++done[s];
        }
        std::lock_guard lock(mutex);
        if (--running == 0)
            finished.notify_all();
    };
    std::vector<std::jthread> threads;
    for (int j = 0; j < jobs; ++j)
        threads.emplace_back(work);

    auto report = [&] {
        std::vector<int> counts(stages.size());
        for (std::size_t s = 0; s < stages.size(); ++s)
            counts[s] = done[s].load();
        progress(counts);
    };
    {
        std::unique_lock lock(mutex);
        while (!finished.wait_for(lock, std::chrono::milliseconds(200), [&] { return running == 0; })) {
            // Released during the callback, so that a slow one does not hold up workers that are
            // signing off.
            lock.unlock();
            report();
            lock.lock();
        }
    }
    // Destroying a jthread joins it.
    threads.clear();
    report();
    return outcomes;
}

}  // namespace cli
