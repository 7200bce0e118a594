#include <gtest/gtest.h>

#include "tests/support/WithoutEngine.h"

#include <atomic>
#include <thread>

#include "EngineFixture.h"
#include "engine/core/Time.h"

using engine::FramePhase;
using engine::GameObject;
using Log = std::vector<std::string>;

namespace {

class Input final : public engine::InputSource {
public:
    explicit Input(Log& log) : log_(log) {}
    void Poll() override { log_.push_back("poll"); }

private:
    Log& log_;
};

class Painter final : public engine::Renderer {
public:
    explicit Painter(Log& log) : log_(log) {}
    // Logging the number of root objects shows whether a destroyed object is gone by the time of
    // drawing.
    void Render(engine::Engine& e) override { log_.push_back("render " + std::to_string(e.Roots().size())); }

private:
    Log& log_;
};

class Stepper : public engine::Component {
public:
    explicit Stepper(Log& log) : log_(log) {}

protected:
    // The routine is launched here but reaches its first wait before logging, so frame 1 shows no
    // routine line.
    void Start() override { StartRoutine(Loop()); }
    void Update() override {
        log_.push_back("update");
        // Destroying during Update must also end the endless routine below: frame 3 expects no
        // routine line and no roots left.
        if (Time::frameCount() == 3)
            gameObject().Destroy();
    }

private:
    using Time = engine::Time;
    engine::Routine Loop() {
        while (true) {
            co_await engine::NextFrame();
            log_.push_back("routine");
        }
    }
    Log& log_;
};

}  // namespace

TEST_F(EngineTest, FrameRunsItsPhasesInOrder) {
    engine::Engine& e = runner.engine();
    e.SetInput(std::make_unique<Input>(log));
    e.SetRenderer(std::make_unique<Painter>(log));
    e.AddFrameHook(FramePhase::Events, [&] { log.push_back("events"); });
    e.AddFrameHook(FramePhase::LateUpdate, [&] { log.push_back("late"); });
    e.AddFrameHook(FramePhase::AfterRoutines, [&] { log.push_back("after routines"); });
    e.AddFrameHook(FramePhase::EndOfFrame, [&] { log.push_back("end"); });
    GameObject::Create("a")->AddComponent<Stepper>(log);

    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"poll", "events", "update", "late", "after routines", "end", "render 1"}));
    // A posted task waits for the next frame, runs ahead of input polling, and runs once: the
    // third frame no longer shows it.
    e.PostToMainThread([&] { log.push_back("posted"); });
    runner.StepFrame();
    EXPECT_EQ(Take(),
              (Log{"posted", "poll", "events", "update", "late", "routine", "after routines", "end", "render 1"}));
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"poll", "events", "update", "late", "after routines", "end", "render 0"}))
        << "destroyed in its Update: no routine, and gone before drawing";
}

TEST_F(EngineTest, RemovedHookStopsAndHooksMayRemoveThemselves) {
    engine::Engine& e = runner.engine();
    int once = 0, always = 0;
    // Declared ahead of the hook because the lambda captures it by reference; the real id is
    // assigned before a frame can run the hook.
    engine::Engine::HookId self = 0;
    self = e.AddFrameHook(FramePhase::LateUpdate, [&] {
        ++once;
        e.RemoveFrameHook(self);
    });
    const auto other = e.AddFrameHook(FramePhase::LateUpdate, [&] { ++always; });
    runner.RunFrames(3);
    e.RemoveFrameHook(other);
    runner.RunFrames(2);
    EXPECT_EQ(once, 1);
    // Three runs in three frames: the neighbour's removal of itself in the first frame must not
    // make this hook miss its turn.
    EXPECT_EQ(always, 3);
}

TEST_F(EngineTest, TasksPostedFromOtherThreadsRunOnTheMainThreadNextFrame) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> ran = 0;
    std::atomic<bool> onMain = true;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i)
                runner.engine().PostToMainThread([&] {
                    ++ran;
                    onMain = onMain && std::this_thread::get_id() == mainThread;
                });
        });
    for (auto& t : threads)
        t.join();
    // Posting only queues. After the joins all 4 x 100 tasks are waiting, and a single frame must
    // run the lot.
    EXPECT_EQ(ran, 0);
    runner.StepFrame();
    EXPECT_EQ(ran, 400);
    EXPECT_TRUE(onMain);
}

TEST_F(EngineTest, ClockKeepsGameAndUnscaledTimeApart) {
    runner.RunFrames(3);
    EXPECT_EQ(engine::Time::frameCount(), 3);
    // Three frames are 0.05 s, so the count is in milliseconds.
    EXPECT_EQ(engine::Time::TickCount(), 50);
    EXPECT_NEAR(engine::Time::deltaTime(), 1.0 / 60, 1e-12);

    engine::Time::SetTimeScale(0);
    // The length is measured in unscaled time; measured in game time, which is frozen here, it
    // would not end. One second adds 60 frames, 3 + 60 = 63.
    runner.RunFor(1.0);
    EXPECT_EQ(engine::Time::frameCount(), 63);
    EXPECT_NEAR(engine::Time::time(), 0.05, 1e-9);
    EXPECT_NEAR(engine::Time::unscaledTime(), 1.05, 1e-9);
    EXPECT_EQ(engine::Time::deltaTime(), 0);
    EXPECT_EQ(engine::Time::TickCount(), 1050) << "the tick count is unscaled";

    // A negative scale is raised to 0, so game time cannot run backwards.
    engine::Time::SetTimeScale(-2);
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(EngineTest, RunUntilStopsWhenThePredicateHoldsOrTimeRunsOut) {
    EXPECT_TRUE(runner.RunUntil([] { return engine::Time::frameCount() == 10; }, 1.0));
    EXPECT_EQ(engine::Time::frameCount(), 10);
    EXPECT_FALSE(runner.RunUntil([] { return false; }, 0.5));
    // The half second ran out after 30 more frames: 10 + 30 = 40.
    EXPECT_EQ(engine::Time::frameCount(), 40);
}

TEST(TimeWithoutEngineTest, ReadsNeutralValues) {
    testsupport::WithoutEngine([] {
        EXPECT_EQ(engine::Engine::Current(), nullptr);
        EXPECT_EQ(engine::Time::time(), 0);
        EXPECT_EQ(engine::Time::frameCount(), 0);
        // The neutral scale is 1, not 0 like the other readings, so it leaves a time multiplied by
        // it unchanged.
        EXPECT_EQ(engine::Time::timeScale(), 1);
    });
}
