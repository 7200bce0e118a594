// Frames with nothing to do are passed over, and only those: what needs a frame, case by case, and
// a run that passes frames over ends exactly where a run that steps each one does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Renderer.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"

using engine::GameObject;
using engine::HeadlessRunner;
using engine::Routine;

namespace {

// Has no Update, so only the routines started on it can make a frame necessary.
class Host : public engine::Component {};

// An Update of its own that tells whether it is idle as it is told to.
class Idler : public engine::Component {
public:
    bool idle = true;
    std::vector<int> updatedIn;  // frame counts

protected:
    void Update() override { updatedIn.push_back(engine::Time::frameCount()); }
    // Read by the engine before a frame: true lets it pass the frame over, and then Update is not
    // called.
    bool UpdateIdle() const override { return idle; }
};

// An Update that does not tell.
class Busy : public engine::Component {
protected:
    // Does nothing, yet needs every frame, because without UpdateIdle the engine cannot know that.
    void Update() override {}
};

Routine Wait(engine::WaitForSeconds w) { co_await w; }
Routine WaitRealtime(engine::WaitForSecondsRealtime w) { co_await w; }
Routine WaitFrame() { co_await engine::NextFrame(); }
Routine WaitNever() { co_await engine::WaitUntil([] { return false; }); }

// A started host, to run routines on.
Host* StartedHost(HeadlessRunner& r) {
    Host* h = GameObject::Create("host")->AddComponent<Host>();
    // Gets the pending Start out of the way; it would need a frame by itself and hide what the
    // case is about.
    r.StepFrame();
    return h;
}

Idler* StartedIdler(HeadlessRunner& r, bool idle) {
    Idler* i = GameObject::Create("idler")->AddComponent<Idler>();
    // Set before the first step, so the component has its state from its first Update on.
    i->idle = idle;
    r.StepFrame();
    return i;
}

}  // namespace

// Each case prepares an engine of its own and then asks for one frame. RunFrameUnlessIdle returns
// true if the frame was passed over and false if it ran.
TEST(IdleFrameTest, WhatNeedsAFrame) {
    using R = HeadlessRunner;
    using engine::FramePhase;
    const auto on = [](R& r, Routine routine) { StartedHost(r)->StartRoutine(std::move(routine)); };
    struct Case {
        const char* what;
        std::function<void(R&)> setUp;
        bool passed;
    };
    const Case cases[] = {
        {"nothing at all", [](R&) {}, true},
        {"a timed wait not yet over", [&](R& r) { on(r, Wait(engine::WaitForSeconds(0.05))); }, true},
        {"a timed wait over", [&](R& r) { on(r, Wait(engine::WaitForSeconds(0))); }, false},
        {"a game-time wait while the game is paused",
         [](R& r) {
             // The host is started before the time scale drops to 0. Game time then stands still,
             // so even a wait of 0.01 s is not over in the next frame.
             Host* h = StartedHost(r);
             engine::Time::SetTimeScale(0);
             h->StartRoutine(Wait(engine::WaitForSeconds(0.01)));
         },
         true},
        {"an unscaled wait over while the game is paused",
         [&](R& r) {
             // Real time goes on while the game is paused, and 0.01 s is less than one frame of
             // 1/60 s, so the next frame has to resume the routine.
             engine::Time::SetTimeScale(0);
             on(r, WaitRealtime(engine::WaitForSecondsRealtime(0.01)));
         },
         false},
        {"a routine waiting for the next frame", [&](R& r) { on(r, WaitFrame()); }, false},
        {"a routine waiting until a predicate holds", [&](R& r) { on(r, WaitNever()); }, false},
        {"a stopped routine",
         [](R& r) {
             Host* h = StartedHost(r);
             h->StopRoutine(h->StartRoutine(WaitFrame()));
             r.StepFrame();  // the stop's frame may run
         },
         true},
        {"an idle Update", [](R& r) { StartedIdler(r, true); }, true},
        {"a busy Update", [](R& r) { StartedIdler(r, false); }, false},
        {"an Update that does not tell",
         [](R& r) {
             GameObject::Create("busy")->AddComponent<Busy>();
             r.StepFrame();
         },
         false},
        {"a busy Update on a hidden object", [](R& r) { StartedIdler(r, false)->gameObject().SetActive(false); }, true},
        {"a component awaiting its Start", [](R&) { GameObject::Create("new")->AddComponent<Host>(); }, false},
        {"an object to destroy", [](R&) { GameObject::Create("doomed")->Destroy(); }, false},
        {"a scene to load",
         [](R&) {
             engine::SceneManager::AddScene(0, "empty", [] {});
             engine::SceneManager::LoadScene(0);
         },
         false},
        {"input with nothing to do",
         [](R& r) {
             // Asking for the event system makes sure it is there; with nothing fed or held it
             // must not keep frames from being passed over.
             engine::EventSystem::Current();
             r.StepFrame();
         },
         true},
        {"a press to deliver", [](R&) { engine::EventSystem::Current()->PointerDown({10, 10}); }, false},
        {"a press held",
         [](R& r) {
             // The step delivers the press. No new event is waiting after it, but held is due in
             // each frame until the release.
             engine::EventSystem::Current()->PointerDown({10, 10});
             r.StepFrame();
         },
         false},
        {"a key pressed in the last frame",
         [](R& r) {
             // The press edge lasts for one frame, so another frame has to run to clear it.
             engine::EventSystem::Current()->KeyDown(engine::Key::Escape);
             r.StepFrame();
         },
         false},
        {"a task posted", [](R& r) { r.engine().PostToMainThread([] {}); }, false},
        {"a hook without an idle test", [](R& r) { r.engine().AddFrameHook(FramePhase::LateUpdate, [] {}); }, false},
        {"a hook that is not idle",
         [](R& r) { r.engine().AddFrameHook(FramePhase::LateUpdate, [] {}, [] { return false; }); },
         false},
        {"a hook that is idle",
         [](R& r) { r.engine().AddFrameHook(FramePhase::EndOfFrame, [] {}, [] { return true; }); },
         true},
        {"a hook removed",
         [](R& r) { r.engine().RemoveFrameHook(r.engine().AddFrameHook(FramePhase::LateUpdate, [] {})); },
         true},
        {"a renderer", [](R& r) { r.engine().SetRenderer(std::make_unique<engine::Renderer>()); }, false},
        {"an input source", [](R& r) { r.engine().SetInput(std::make_unique<engine::InputSource>()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        R runner;
        c.setUp(runner);
        const int frame = runner.clock().frameCount();
        EXPECT_EQ(runner.engine().RunFrameUnlessIdle(), c.passed);
        EXPECT_EQ(runner.clock().frameCount(), frame + 1) << "passed or run, the clock moves one frame";
    }
}

namespace {

std::string Stamp(const char* what) {
    char line[128];
    // %a prints the exact value of a double, so two stamps match only if the times are equal to
    // the last bit. Passing frames over must therefore add up time in the same steps as running
    // them.
    std::snprintf(line, sizeof line, "%s %d %a %a", what, engine::Time::frameCount(), engine::Time::time(),
                  engine::Time::unscaledTime());
    return line;
}

Routine Child(std::vector<std::string>& log) {
    co_await engine::WaitForSeconds(0.7);
    log.push_back(Stamp("child"));
}

// Waits of every kind, a paused and a slowed game, a sub-routine, a stretch of frame-by-frame waits
// and an Update that is busy for a while.
Routine Scenario(std::vector<std::string>& log, Host& host, Idler& idler) {
    for (int i = 1; i <= 4; ++i) {
        // Waits of 0.05, 0.1, 0.15 and 0.2 s, so that they end at different distances from one
        // another.
        co_await engine::WaitForSeconds(0.05 * i);
        log.push_back(Stamp("timed"));
    }
    engine::Time::SetTimeScale(0.5);
    // At half speed 0.1 s of game time takes 0.2 s of real time.
    co_await engine::WaitForSeconds(0.1);
    log.push_back(Stamp("slowed"));
    engine::Time::SetTimeScale(0);
    // Must be a real-time wait: at scale 0 a game-time wait would never end and the scenario would
    // stop here.
    co_await engine::WaitForSecondsRealtime(0.25);
    log.push_back(Stamp("paused"));
    engine::Time::SetTimeScale(1);
    // Awaited, so the scenario goes on only after the child's 0.7 s are over.
    co_await Child(log);
    for (int i = 0; i < 3; ++i) {
        co_await engine::NextFrame();
        log.push_back(Stamp("frame"));
    }
    // From here the idler needs each frame, although the routine itself only waits on a timer.
    idler.idle = false;
    co_await engine::WaitForSeconds(0.1);
    idler.idle = true;
    // Started beside the scenario this time. Its 0.7 s end within the 1.3 s below, so its stamp
    // comes before the last one.
    host.StartRoutine(Child(log));
    co_await engine::WaitForSecondsRealtime(1.3);
    log.push_back(Stamp("last"));
}

struct Outcome {
    std::vector<std::string> log;
    std::vector<int> updatedIn;
    std::string end;
    int framesRun = 0;
};

Outcome Play(bool passIdle) {
    Outcome o;
    // Made after the outcome and gone before it, since the routines and the frame hook write into
    // the outcome.
    HeadlessRunner runner;
    runner.SetPassIdleFrames(passIdle);
    // Counts the frames that really run. The idle test says true, so that counting does not itself
    // make frames necessary.
    runner.engine().AddFrameHook(engine::FramePhase::EndOfFrame, [&] { ++o.framesRun; }, [] { return true; });
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    Idler* idler = GameObject::Create("idler")->AddComponent<Idler>();
    host->StartRoutine(Scenario(o.log, *host, *idler));
    // The scenario takes about 3.1 s of real time, so it is over well before this ends.
    runner.RunFor(4);
    o.updatedIn = idler->updatedIn;
    o.end = Stamp("end");
    return o;
}

// The most frames in a row in which it updated.
int LongestRun(const std::vector<int>& frames) {
    int longest = 0;
    for (std::size_t i = 0, run = 0; i < frames.size(); ++i) {
        // Frames 3, 4, 5, 9, 10 give runs of 1, 2, 3, 1, 2, so the answer is 3. An empty list
        // gives 0.
        run = i > 0 && frames[i] == frames[i - 1] + 1 ? run + 1 : 1;
        longest = std::max(longest, static_cast<int>(run));
    }
    return longest;
}

}  // namespace

TEST(IdleFrameTest, PassingFramesOverEndsWhereSteppingEachEnds) {
    const Outcome stepped = Play(false);
    const Outcome passed = Play(true);
    // Four timed stamps, slowed, paused, child, three frames, the second child and last make 12.
    // Checking it first shows that the scenario ran to its end, so two equally short logs cannot
    // pass as a match.
    ASSERT_EQ(stepped.log.size(), 12u);
    EXPECT_EQ(passed.log, stepped.log);
    EXPECT_EQ(passed.end, stepped.end) << "the same frame count and the same sums of time";
    // Four seconds at 60 frames a second, each of them run.
    EXPECT_EQ(stepped.framesRun, 240);
    EXPECT_LT(passed.framesRun, 60) << "most of the four seconds is waiting";
    // The busy tenth of a second ran whole: the frame that made it busy and the six after it.
    EXPECT_GE(LongestRun(passed.updatedIn), 7);
}
