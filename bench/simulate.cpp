// What a designer waits for with `deepfold-cli simulate` on stage 13 (8 x 10): attempts a second
// on one job and on one job per core (and the second as a share of cores x the first), and the
// peak memory of a run of 1,000 attempts against a run of 10.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/cli/Cli.h"
#include "app/cli/Command.h"

namespace {

constexpr const char* kStage = "13";

// Attempts a second of one in-process simulate run, or 0 after SkipWithError.
double Rate(benchmark::State& state, int attempts, int jobs) {
    const std::vector<std::string> words{"simulate", "--stages", kStage, "--attempts", std::to_string(attempts),
                                         "--jobs", std::to_string(jobs)};
    std::ostringstream out, err;
    const auto t0 = std::chrono::steady_clock::now();
    if (cli::Run(words, out, err) != cli::kExitOk) {
        state.SkipWithError(err.str().c_str());
        return 0;
    }
    return attempts / std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_SimulateOneJob(benchmark::State& state) {
    double rate = 0;
    for (auto _ : state)
        rate = Rate(state, 200, 1);
    state.counters["attempts_per_s"] = rate;
}
BENCHMARK(BM_SimulateOneJob)->Unit(benchmark::kMillisecond)->Iterations(3);

// Both rates in one run, so that the ratio compares like with like.
void BM_SimulateJobsPerCore(benchmark::State& state) {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    double one = 0, many = 0;
    for (auto _ : state) {
        one = Rate(state, 200, 1);
        if (one > 0)
            many = Rate(state, 200 * cores, cores);
    }
    state.counters["cores"] = cores;
    state.counters["one_job_per_s"] = one;
    state.counters["all_jobs_per_s"] = many;
    state.counters["share_of_cores_x_one"] = one > 0 ? many / (cores * one) : 0;
}
BENCHMARK(BM_SimulateJobsPerCore)->Unit(benchmark::kMillisecond)->Iterations(1);

// Peak resident memory (KiB) of a whole `deepfold-cli simulate` process, or -1. Read from the child
// itself as it exits: the peak that wait4 reports also counts the memory of the process it was
// started from, this benchmark's, which is the larger.
long PeakRss(int attempts) {
    std::vector<std::string> args{DEEPFOLD_BIN_DIR "/deepfold-cli", "simulate", "--stages", kStage, "--attempts",
                                  std::to_string(attempts), "--jobs", "1", "--out", "/dev/null"};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    long peak = -1;
    int status = 0;
    // Stopped at the exec: ask to be stopped again at the exit, while its memory is still there.
    if (::waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
        ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT);
        ::ptrace(PTRACE_CONT, pid, nullptr, nullptr);
        while (::waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
            if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
                std::ifstream proc("/proc/" + std::to_string(pid) + "/status");
                for (std::string line; std::getline(proc, line);)
                    if (line.starts_with("VmHWM:"))
                        peak = std::stol(line.substr(6));
            }
            // Any other stop is a signal for the child: hand it on.
            const int signal = WSTOPSIG(status) == SIGTRAP ? 0 : WSTOPSIG(status);
            ::ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return peak;
}

void BM_SimulatePeakRss(benchmark::State& state) {
    long few = 0, many = 0;
    for (auto _ : state) {
        few = PeakRss(10);
        many = PeakRss(1000);
        if (few <= 0 || many <= 0)
            state.SkipWithError("deepfold-cli simulate did not run to its end");
    }
    state.counters["rss_10_KiB"] = static_cast<double>(few);
    state.counters["rss_1000_KiB"] = static_cast<double>(many);
    state.counters["ratio"] = few > 0 ? static_cast<double>(many) / static_cast<double>(few) : 0;
}
BENCHMARK(BM_SimulatePeakRss)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
