// What a designer and a player feel of a stage on the headless engine: a whole attempt played by
// the bot (wall time, and how many times faster than the attempt's own game time), with the idle
// frames passed over as the tools do and with every frame run; whole `deepfold-cli play` runs in
// the process (attempts per second, start-up included); and one frame in the middle of a busy turn
// on a 10 x 10 board with eight monsters against the 16.7 ms of a 60 Hz frame, without drawing and
// drawn by the software renderer off-screen at 720 x 1280; and the first turns' frames as a window
// paced to 60 Hz shows them, from the stage's very first turn.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <utility>
#include <sstream>
#include <thread>
#include <vector>

#include "app/cli/Cli.h"
#include "app/cli/Command.h"
#include "app/cli/GameSession.h"
#include "app/cli/play/PlayRunner.h"
#include "board/MainBoard.h"
#include "board/StageInfo.h"
#include "engine/sdl/SdlRenderer.h"

namespace {

constexpr double kFrameBudget = 1.0 / 60.0;

// The shipped tables with one level in place of the level table: 10 x 10, endless, sparse in gems
// and mines so that clicks flood wide and many cells fall, and clicks and a gem goal it never
// reaches, so a turn always follows.
class BusyData {
public:
    BusyData() {
        std::string pattern = (std::filesystem::temp_directory_path() / "deepfold-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            return;
        path_ = pattern;
        std::filesystem::copy(DEEPFOLD_SOURCE_DIR "/data", path_, std::filesystem::copy_options::recursive);
        std::ofstream(path_ / "tables/LevelTbl.csv", std::ios::binary)
            << "Stage,X,Y,YMax,Gem,GemMax,GemPct,Mine,MineMax,MinePct,MineDamage,BadCheck,Click,Score,Star1,"
               "Star2,Star3,RewardId,DropItemId,StartOpen,RecommendWaitSec\n"
               "1,10,10,0,999,0,0.06,0,0,0.04,1,1,9999,0,1000,3000,6000,1,1,0,0\n";
        // No lesson: the shipped tutorial of stage 1 would hold the board for its steps.
        std::ofstream(path_ / "tables/StageTutorialTbl.csv", std::ios::binary)
            << "Stage,FocusPos,HighLightSize,RoundMask,OpenCell,ClickCell,IdenticalCellClick,SubMarker,TutorialItem,"
               "NextButton,Text\n";
        // Monsters of every kind on the board from the start, so the frame draws them too.
        std::ofstream(path_ / "tables/StageBlockerTbl.csv", std::ios::binary)
            << "Stage,BlockerID00,Count00,Delay00,BlockerID01,Count01,Delay01,BlockerID02,Count02,Delay02,"
               "BlockerID03,Count03,Delay03,BlockerID04,Count04,Delay04\n"
               "1,1,2:0,0:0,2,2:0,0:0,3,2:0,0:0,4,2:0,0:0,,,\n";
    }
    ~BusyData() {
        std::error_code ec;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ec);
    }
    std::string Path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// Draws with the software renderer and then holds each frame to the 60 Hz of a display, as the
// window does, so that work on other threads has the time it has in play; notes each frame's own
// time (updates, routines and drawing) and whether the board was busy in it.
class PacedRenderer final : public engine::Renderer {
public:
    struct Frame {
        double seconds;
        bool busy;
    };
    explicit PacedRenderer(std::unique_ptr<engine::sdl::SdlRenderer> inner) : inner_(std::move(inner)) {}

    void Attached(engine::Engine& e) override { inner_->Attached(e); }
    void Render(engine::Engine& e) override {
        inner_->Render(e);
        const Clock::time_point now = Clock::now();
        frames.push_back({std::chrono::duration<double>(now - start_).count(), busy && busy()});
        const Clock::time_point next = start_ + std::chrono::microseconds(16667);
        if (now < next)
            std::this_thread::sleep_until(next);
        start_ = std::max(now, next);
    }

    std::function<bool()> busy;  // set once the board exists
    std::vector<Frame> frames;

private:
    using Clock = std::chrono::steady_clock;
    std::unique_ptr<engine::sdl::SdlRenderer> inner_;
    Clock::time_point start_ = Clock::now();
};

// A started game on a memory profile with a fixed seed, and its runner.
struct Game {
    // `drawAt`: a software renderer off-screen of that size draws every frame (none: no drawing);
    // `paced`: held to 60 Hz by a PacedRenderer.
    explicit Game(std::vector<std::string> words, std::optional<std::pair<int, int>> drawAt = std::nullopt,
                  bool everyFrame = false, bool paced = false)
        : session("bench") {
        std::ostringstream err;
        words.insert(words.end(), {"--memory", "--seed", "1"});
        if (!session.Configure(cli::Args(std::move(words)), err, cli::GameSession::DefaultProfile::Memory)) {
            failure = err.str();
            return;
        }
        cli::GameSession::EngineSetup setup;
        setup.everyFrame = everyFrame;
        if (drawAt) {
            std::string error;
            auto drawer = engine::sdl::SdlRenderer::Offscreen(drawAt->first, drawAt->second, session.Assets(), error);
            if (!drawer) {
                failure = error;
                return;
            }
            if (paced) {
                auto held = std::make_unique<PacedRenderer>(std::move(drawer));
                pacer = held.get();
                renderer = std::move(held);
            } else {
                renderer = std::move(drawer);
            }
            setup.install = [this](engine::Engine& e) { e.SetRenderer(std::move(renderer)); };
        }
        if (!session.Start(err, setup))
            failure = err.str();
        else
            runner = std::make_unique<cli::PlayRunner>(session);
    }
    ~Game() {
        runner.reset();
        session.Shutdown();
    }
    double Now() { return session.Runner().clock().unscaledTime(); }

    cli::GameSession session;
    std::unique_ptr<engine::Renderer> renderer;  // until the engine takes it
    PacedRenderer* pacer = nullptr;              // the engine's renderer, when paced
    std::unique_ptr<cli::PlayRunner> runner;
    std::string failure;
};

// Arguments: the stage, and 1 to run every frame (0: idle frames passed over).
void BM_StageAttemptByBot(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    const bool everyFrame = state.range(1) != 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
    double framesRun = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>(std::vector<std::string>{}, std::nullopt, everyFrame);
        if (!game->failure.empty()) {
            state.SkipWithError(game->failure.c_str());
            break;
        }
        std::string error;
        state.ResumeTiming();
        const double start = game->Now();
        const auto framesStart = game->session.engine().FramesRun();
        const auto wallStart = std::chrono::steady_clock::now();
        const bool played = game->runner->EnterStage(stage, error) && game->runner->RunBot(error) &&
                            game->runner->Finish(error);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        gameSeconds += game->Now() - start;
        framesRun += static_cast<double>(game->session.engine().FramesRun() - framesStart);
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
        if (!played) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    // Of the attempt's 60 frames a game second, those that had work to do.
    state.counters["frames_run"] = benchmark::Counter(framesRun, benchmark::Counter::kAvgIterations);
    state.counters["frames_total"] = benchmark::Counter(gameSeconds * 60, benchmark::Counter::kAvgIterations);
    // Game seconds per wall second: how many times faster than the attempt itself.
    state.counters["x_faster"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
}
// Stage 1, and stage 18: of the largest boards (9 x 10), with every goal and every monster.
BENCHMARK(BM_StageAttemptByBot)
    ->ArgNames({"stage", "every_frame"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({18, 0})
    ->Args({18, 1})
    ->Unit(benchmark::kMillisecond);

// `deepfold-cli play --stage N --bot` as a simulator would run it many times in one process.
void BM_PlayCommand(benchmark::State& state) {
    const std::vector<std::string> words{"play", "--stage", std::to_string(state.range(0)), "--bot", "--seed", "1"};
    for (auto _ : state) {
        std::ostringstream out, err;
        if (cli::Run(words, out, err) != cli::kExitOk) {
            state.SkipWithError(err.str().c_str());
            break;
        }
    }
    state.counters["attempts_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayCommand)->ArgName("stage")->Arg(1)->Arg(18)->Unit(benchmark::kMillisecond);

// Frames of the opening, clearing and falling of turns, each timed alone (updates and routines, and
// with `drawAt` the drawing of the frame too).
void BusyTurnFrames(benchmark::State& state, std::optional<std::pair<int, int>> drawAt) {
    BusyData data;
    auto game = std::make_unique<Game>(std::vector<std::string>{"--data", data.Path()}, drawAt);
    std::string error;
    if (!game->failure.empty() || !game->runner->EnterStage(1, error)) {
        state.SkipWithError(game->failure.empty() ? error.c_str() : game->failure.c_str());
        return;
    }
    auto busy = [&] {
        const MainBoard* b = game->runner->Board();
        const StageState s = b ? b->State() : StageState::None;
        return s == StageState::Open || s == StageState::Delete || s == StageState::MoveDown;
    };
    double total = 0;
    double worst = 0;
    for (auto _ : state) {
        while (!busy())
            if (!game->runner->BotStep(error)) {
                state.SkipWithError(error.empty() ? "the stage ended" : error.c_str());
                return;
            }
        const auto t0 = std::chrono::steady_clock::now();
        game->session.Runner().StepFrame();
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(took);
        total += took;
        worst = std::max(worst, took);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["share_of_16.7ms"] = frames > 0 ? total / frames / kFrameBudget : 0;
    state.counters["worst_share"] = worst / kFrameBudget;
    if (const MainBoard* b = game->runner->Board())
        state.counters["turns"] = b->stageInfo() ? b->stageInfo()->Turns() : 0;
}

void BM_BusyTurnFrame10x10(benchmark::State& state) { BusyTurnFrames(state, std::nullopt); }
BENCHMARK(BM_BusyTurnFrame10x10)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BusyTurnFrame10x10Drawn720x1280(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);  // the software renderer needs no display
    BusyTurnFrames(state, std::pair{720, 1280});
}
BENCHMARK(BM_BusyTurnFrame10x10Drawn720x1280)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The first turns of a stage as a player sees them in a window on the software renderer: the game
// started, the map shown, the stage entered from it and played by the bot, every frame held to
// 60 Hz. The frames of the board's turns (opening, clearing, falling) from the very first, against
// the 16.7 ms budget: their mean, 99th percentile and worst, pooled over the runs.
void BM_FirstTurnFramesDrawnPaced(benchmark::State& state) {
    constexpr std::size_t kBusyFrames = 150;
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    BusyData data;
    std::vector<double> busy;
    for (auto _ : state) {
        Game game(std::vector<std::string>{"--data", data.Path()}, std::pair{720, 1280}, true, true);
        std::string error;
        if (!game.failure.empty() || !game.runner->EnterStage(1, error)) {
            state.SkipWithError(game.failure.empty() ? error.c_str() : game.failure.c_str());
            return;
        }
        cli::PlayRunner& runner = *game.runner;
        game.pacer->busy = [&runner] {
            const MainBoard* b = runner.Board();
            const StageState s = b ? b->State() : StageState::None;
            return s == StageState::Open || s == StageState::Delete || s == StageState::MoveDown;
        };
        const auto busyNow = [&] {
            return std::count_if(game.pacer->frames.begin(), game.pacer->frames.end(),
                                 [](const PacedRenderer::Frame& f) { return f.busy; });
        };
        double took = 0;
        while (static_cast<std::size_t>(busyNow()) < kBusyFrames)
            if (!runner.BotStep(error)) {
                state.SkipWithError(error.empty() ? "the stage ended" : error.c_str());
                return;
            }
        std::size_t kept = 0;
        for (const PacedRenderer::Frame& f : game.pacer->frames)
            if (f.busy && kept++ < kBusyFrames) {
                busy.push_back(f.seconds);
                took += f.seconds;
            }
        state.SetIterationTime(took);
    }
    if (busy.empty())
        return;
    std::sort(busy.begin(), busy.end());
    const std::size_t p99 = std::min(busy.size() - 1, static_cast<std::size_t>(std::ceil(busy.size() * 0.99)) - 1);
    double sum = 0;
    for (double b : busy)
        sum += b;
    state.counters["mean_share"] = sum / static_cast<double>(busy.size()) / kFrameBudget;
    state.counters["p99_share"] = busy[p99] / kFrameBudget;
    state.counters["worst_share"] = busy.back() / kFrameBudget;
    state.counters["frames"] = static_cast<double>(busy.size());
}
BENCHMARK(BM_FirstTurnFramesDrawnPaced)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
