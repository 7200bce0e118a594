// How far a simulation has come, on standard error: on a terminal, one bar redrawn in place with
// the attempts per second and the time left; otherwise a plain line as each stage is done.
#pragma once
#include <chrono>
#include <iosfwd>
#include <vector>

namespace cli {

class ProgressMeter {
public:
    static constexpr int kBarWidth = 30;

    ProgressMeter(std::ostream& err, bool terminal, std::vector<int> stages, int attempts);
    // Attempts done per stage, in the order given.
    void Update(const std::vector<int>& done);
    // Ends the bar's line.
    void Finish();

private:
    std::ostream& err_;
    bool terminal_;
    std::vector<int> stages_;
    int attempts_;
    std::size_t stagesReported_ = 0;  // stages whose plain line is written, from the first
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace cli
