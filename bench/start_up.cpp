// Cold start as a player feels it: `deepfold` started as a new process until it has presented the
// first frame of the stage map (the entry scene shows its loading text for one second of that), and
// until its very first frame, beside a bare SDL window that presents one frame, started the same way
// in the same run. SDL's off-screen video driver and the software renderer stand in for a display,
// so the figures do not depend on one.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds from the spawn until each awaited line starts the child's output, or none when the
// child could not run or ended without it.
std::optional<std::vector<double>> TimeLines(const std::vector<std::string>& argv,
                                             const std::vector<std::string>& lines) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "SDL_", 4) != 0 && std::strncmp(*e, "DISPLAY=", 8) != 0)
            env.emplace_back(*e);
    env.insert(env.end(), {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "DEEPFOLD_EXIT_AFTER_FIRST_MAP_FRAME=1"});
    std::vector<char*> envp, args;
    for (auto& s : env)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> argCopy = argv;
    for (auto& s : argCopy)
        args.push_back(s.data());
    args.push_back(nullptr);

    int out[2];
    if (::pipe(out) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return std::nullopt;
    }
    std::vector<double> times;
    FILE* in = ::fdopen(out[0], "r");
    char buf[512];
    while (times.size() < lines.size() && std::fgets(buf, sizeof buf, in)) {
        if (std::strncmp(buf, lines[times.size()].c_str(), lines[times.size()].size()) == 0)
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::fclose(in);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (times.size() < lines.size() || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return times;
}

void BM_StartUpToFirstMapFrame(benchmark::State& state) {
    const std::vector<std::string> game{DEEPFOLD_BIN_DIR "/deepfold", "--memory", "--software", "--size", "720x1280"};
    const std::vector<std::string> empty{DEEPFOLD_BIN_DIR "/yardstick_empty_window"};
    double firstFrame = 0, mapFrame = 0, emptyFrame = 0;
    for (auto _ : state) {
        const auto g = TimeLines(game, {"first frame presented", "first map frame presented"});
        const auto e = TimeLines(empty, {"first frame presented"});
        if (!g || !e) {
            state.SkipWithError(!g ? "deepfold did not present its map" : "the empty window did not present");
            return;
        }
        firstFrame += (*g)[0];
        mapFrame += (*g)[1];
        emptyFrame += (*e)[0];
        state.SetIterationTime((*g)[1] / 1000.0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["map_frame_ms"] = mapFrame / n;
    state.counters["first_frame_ms"] = firstFrame / n;
    state.counters["empty_window_ms"] = emptyFrame / n;
    // How many empty windows' start-ups the game's start-up takes.
    state.counters["map_vs_empty"] = emptyFrame > 0 ? mapFrame / emptyFrame : 0;
    state.counters["first_vs_empty"] = emptyFrame > 0 ? firstFrame / emptyFrame : 0;
    // The loading wait is one second from the first frames: what the map's first frame takes beyond it.
    state.counters["map_after_wait_ms"] = (mapFrame - firstFrame) / n - 1000;
}
BENCHMARK(BM_StartUpToFirstMapFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
