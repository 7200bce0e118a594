/*
 * Writes progress in one of two ways, fixed at construction. Update takes the full counts per
 * stage on each call: off a terminal it announces stages whose count has reached attempts_, on one
 * it redraws a bar from the totals and the time since start_. Finish belongs after the last
 * Update.
 */
#include "app/cli/simulate/ProgressMeter.h"

#include <cstdio>
#include <numeric>
#include <ostream>
#include <string>

namespace cli {

ProgressMeter::ProgressMeter(std::ostream& err, bool terminal, std::vector<int> stages, int attempts)
    : err_(err), terminal_(terminal), stages_(std::move(stages)), attempts_(attempts) {}

void ProgressMeter::Update(const std::vector<int>& done) {
    if (!terminal_) {
        // A stage that is done early waits for those before it, and stagesReported_ keeps a line
        // from being written twice.
        while (stagesReported_ < stages_.size() && done[stagesReported_] == attempts_) {
            err_ << "deepfold-cli simulate: stage " << stages_[stagesReported_] << ": " << attempts_
                 << (attempts_ == 1 ? " attempt" : " attempts") << " played\n";
            ++stagesReported_;
        }
        err_.flush();
        return;
    }
    const long long total = static_cast<long long>(attempts_) * static_cast<long long>(stages_.size());
    const long long played = std::accumulate(done.begin(), done.end(), 0LL);
    // The stage being played: the first one not done.
    std::size_t current = 0;
    while (current + 1 < stages_.size() && done[current] == attempts_)
        ++current;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    const double rate = seconds > 0 ? static_cast<double>(played) / seconds : 0;
    // Multiplied before dividing, in long long: 150 of 200 gives 30 * 150 / 200 = 22 signs.
    const int filled = total > 0 ? static_cast<int>(kBarWidth * played / total) : kBarWidth;
    char line[160];
    std::string left = "--:--";
    if (rate > 0) {
        // The 0.5 rounds to the nearest second: 50 attempts left at 0.4 a second take 125 s, shown
        // as 2:05.
        const auto s = static_cast<long long>(static_cast<double>(total - played) / rate + 0.5);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%lld:%02lld", s / 60, s % 60);
        left = buf;
    }
    std::snprintf(line, sizeof line, "\rstage %d [%s%s] %3lld%%  %5.0f attempts/s  %s left  ", stages_[current],
                  std::string(static_cast<std::size_t>(filled), '#').c_str(),
                  std::string(static_cast<std::size_t>(kBarWidth - filled), '-').c_str(),
                  total > 0 ? 100 * played / total : 100, rate, left.c_str());
    err_ << line;
    err_.flush();
}

void ProgressMeter::Finish() {
    if (terminal_)
        err_ << "\n";
}

}  // namespace cli
