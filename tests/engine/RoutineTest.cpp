/*
 * Tests routines, coroutines that a component runs and that wait for frames, for scaled or real
 * time, for a condition or for another routine. Most tests record the frame count at which a
 * routine resumes and compare it with the count expected on a 1/60 s clock. Others count the
 * coroutine frames still alive, to show that stopping a routine or destroying its object frees
 * what was suspended. StartRoutine runs the body at once up to its first wait; the runner then
 * drives the rest.
 */
#include <gtest/gtest.h>

#include <memory>

#include "EngineFixture.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"

using engine::GameObject;
using engine::Routine;

namespace {

// Counts the routine frames alive, so a test can see that a frame was destroyed and not leaked.
struct FrameSentinel {
    // Meant as a local inside a coroutine body: destroying a suspended frame destroys its locals
    // too, which lowers the count. The counter is held by reference and must outlive the frame.
    explicit FrameSentinel(int& alive) : alive_(alive) { ++alive_; }
    ~FrameSentinel() { --alive_; }
    int& alive_;
};

// Adds nothing of its own; it gives the routines a component to run on.
class Host : public engine::Component {};

// The frame count at which a routine resumed after its one wait, or -1 while it waits.
template <class Wait>
Routine ResumeFrame(Wait wait, int& frame) {
    // The wait was passed by value and so lives in the coroutine's frame while it is suspended.
    // The frame count goes out through a reference, so the caller's variable must outlive the
    // routine.
    co_await std::move(wait);
    frame = engine::Time::frameCount();
}

}  // namespace

class RoutineTest : public EngineTest {
protected:
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

TEST_F(RoutineTest, TimedWaitResumesOnTheFirstFrameAtOrAfterItsEnd) {
    // The expected frame is the duration times 60, rounded up: 0.05 s gives 3, while 0.051 s gives
    // 3.06 and so 4. A wait of zero still costs one frame.
    struct Case {
        double seconds;
        int frame;  // on a 1/60 s clock, started at time 0
    };
    // Summed frame times fall a hair short of some of these ends (0.1 s): the tolerance must catch them.
    for (const Case c : {Case{0.05, 3}, Case{0.1, 6}, Case{0.5, 30}, Case{1.0 / 60, 1}, Case{0.0, 1}, Case{0.051, 4}}) {
        SCOPED_TRACE(c.seconds);
        int game = -1, real = -1;
        host->StartRoutine(ResumeFrame(engine::WaitForSeconds(c.seconds), game));
        host->StartRoutine(ResumeFrame(engine::WaitForSecondsRealtime(c.seconds), real));
        // No frame has run since the two starts, so this is their starting frame. The clock runs
        // on from case to case, which is why the results are compared as differences.
        const int start = engine::Time::frameCount();
        runner.RunUntil([&] { return game >= 0 && real >= 0; }, 2.0);
        EXPECT_EQ(game - start, c.frame);
        EXPECT_EQ(real - start, c.frame);
        // The next case starts on a frame boundary again, as the first did at time 0.
    }
}

TEST_F(RoutineTest, GameTimeWaitsFollowTheTimeScaleAndUnscaledWaitsDoNot) {
    int game = -1, real = -1;
    host->StartRoutine(ResumeFrame(engine::WaitForSeconds(0.5), game));
    host->StartRoutine(ResumeFrame(engine::WaitForSecondsRealtime(0.5), real));
    // Set after both waits have begun, and it still applies to them. After 30 frames only 0.25 s
    // of game time has passed; the 0.5 s are complete at frame 60.
    engine::Time::SetTimeScale(0.5);
    runner.RunFor(0.5);
    EXPECT_EQ(real, 30);
    EXPECT_EQ(game, -1);
    runner.RunFor(0.5);
    EXPECT_EQ(game, 60);

    engine::Time::SetTimeScale(0);
    game = -1;
    host->StartRoutine(ResumeFrame(engine::WaitForSeconds(0.1), game));
    runner.RunFor(5);
    EXPECT_EQ(game, -1) << "game time stands still at scale 0";
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    std::vector<int> steps;
    // A lambda coroutine reaches its captures through the lambda object, which must therefore live
    // as long as the routine does. Keeping it in a named local ensures that; the same holds for
    // the other lambdas below.
    auto routine = [&]() -> Routine {
        steps.push_back(1);
        co_await engine::NextFrame();
        steps.push_back(2);
        co_await engine::NextFrame();
        steps.push_back(3);
    };
    auto handle = host->StartRoutine(routine());
    EXPECT_EQ(steps, (std::vector<int>{1}));
    EXPECT_TRUE(handle.Running());
    runner.StepFrame();
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    runner.StepFrame();
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(handle.Running());
}

TEST_F(RoutineTest, RoutineOfADestroyedObjectNeverResumesAndItsFrameIsFreed) {
    int alive = 0;
    bool resumed = false;
    auto routine = [&]() -> Routine {
        FrameSentinel sentinel(alive);
        co_await engine::WaitForSeconds(0.1);
        resumed = true;
    };
    auto handle = host->StartRoutine(routine());
    EXPECT_EQ(alive, 1);

    host->gameObject().Destroy();
    EXPECT_FALSE(host->StartRoutine(routine()).Running()) << "no new routines on a doomed object";
    // Far longer than the 0.1 s wait, so a routine that was still scheduled would have resumed by
    // now.
    runner.RunFor(1);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(handle.Running());
}

TEST_F(RoutineTest, StopEndsOnlyThatRoutineAndWorksFromInsideIt) {
    int alive = 0, ticksA = 0, ticksB = 0;
    // Captured by reference and filled in only after StartRoutine returns. That is early enough,
    // because the body suspends at NextFrame before it first uses the handle.
    engine::RoutineHandle self;
    auto counter = [&](int& ticks, bool stopSelf) -> Routine {
        FrameSentinel sentinel(alive);
        while (true) {
            co_await engine::NextFrame();
            ++ticks;
            if (stopSelf && ticks == 2)
                host->StopRoutine(self);
        }
    };
    auto a = host->StartRoutine(counter(ticksA, false));
    self = host->StartRoutine(counter(ticksB, true));
    runner.RunFrames(3);
    // B stops itself in its second tick, so the third frame does not count for it, and only A's
    // frame is left alive.
    EXPECT_EQ(ticksB, 2);
    EXPECT_EQ(ticksA, 3);
    EXPECT_EQ(alive, 1);

    host->StopRoutine(a);
    runner.RunFrames(2);
    EXPECT_EQ(ticksA, 3);
    EXPECT_EQ(alive, 0);

    host->StartRoutine(counter(ticksA, false));
    host->StartRoutine(counter(ticksB, false));
    // Frees both new frames within the call, without waiting for another frame to run.
    host->StopAllRoutines();
    EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, WaitUntilTestsAtOnceThenEveryFrame) {
    bool flag = true;
    int frame = -1;
    host->StartRoutine(ResumeFrame(engine::WaitUntil([&] { return flag; }), frame));
    // The routine ran to its end inside StartRoutine, before any frame, so the recorded count is
    // 0.
    EXPECT_EQ(frame, 0) << "a predicate that already holds does not wait";

    flag = false;
    frame = -1;
    host->StartRoutine(ResumeFrame(engine::WaitUntil([&] { return flag; }), frame));
    runner.RunFrames(5);
    EXPECT_EQ(frame, -1);
    flag = true;
    runner.StepFrame();
    // Five frames passed with the flag down, so the test that succeeds is made in the sixth.
    EXPECT_EQ(frame, 6);
}

TEST_F(RoutineTest, SubRoutineRunsToItsEndBeforeTheCallerGoesOn) {
    std::vector<std::string> steps;
    auto child = [&]() -> Routine {
        steps.push_back("child starts");
        co_await engine::WaitForSeconds(0.05);
        steps.push_back("child ends");
    };
    auto instant = [&]() -> Routine {
        steps.push_back("instant");
        co_return;
    };
    auto parent = [&]() -> Routine {
        // This routine ends without suspending, so the parent goes on in the same call and reaches
        // the child's wait before any frame has run.
        co_await instant();
        steps.push_back("parent waits");
        co_await child();
        steps.push_back("parent ends at " + std::to_string(engine::Time::frameCount()));
    };
    host->StartRoutine(parent());
    EXPECT_EQ(steps, (std::vector<std::string>{"instant", "parent waits", "child starts"}));
    runner.RunFrames(5);
    // The child's 0.05 s end at frame 3, and the parent resumes in that same frame, not one later.
    EXPECT_EQ(steps.back(), "parent ends at 3");
    EXPECT_EQ(steps.size(), 5u);
}

TEST_F(RoutineTest, RoutineStartedByARoutineWaitsForTheNextFrame) {
    int frame = -1;
    auto outer = [&]() -> Routine {
        co_await engine::NextFrame();
        // Runs during frame 1. The new routine's NextFrame must not be met by the frame already in
        // progress, so it resumes in frame 2.
        host->StartRoutine(ResumeFrame(engine::NextFrame(), frame));
    };
    host->StartRoutine(outer());
    runner.StepFrame();
    EXPECT_EQ(frame, -1);
    runner.StepFrame();
    EXPECT_EQ(frame, 2);
}
