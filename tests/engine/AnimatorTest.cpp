/*
 * Runs Animator on a headless engine, one frame of 1/60 s at a time unless a test changes the
 * step, and checks which frame each clip event arrives in. A clip is added to an animator and
 * played, the runner advances the frames, and EventLog components on the same object turn the
 * messages they receive into text. The tests then compare that text, and the pose or play state,
 * with values worked out by hand. Expected frame numbers are absolute, so frames run before Play
 * count towards them. The last test needs no engine loop and checks curve evaluation alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Time.h"
#include "engine/fx/Animator.h"
#include "engine/ui/SpriteRenderer.h"

using engine::AnimationClip;
using engine::Animator;
using engine::GameObject;

namespace {

// Writes every animation event it handles, with the frame it arrived in.
class EventLog : public engine::Component {
public:
    // The log is held by reference and written to as late as OnDestroy, so it must outlive the
    // component.
    EventLog(std::vector<std::string>& log, std::vector<std::string> messages, bool destroyOnDestroySelf = false)
        : log_(log), messages_(std::move(messages)), destroy_(destroyOnDestroySelf) {}

    std::function<void(const std::string&)> onEvent;

protected:
    void Awake() override {
        // The handler copies the message name, since it runs long after this loop has ended. It
        // logs first, then calls onEvent, and destroys last, so a test's callback finds the entry
        // already written and the object not yet asked to go.
        for (const std::string& m : messages_)
            OnMessage(m, [this, m](const engine::MessageArg& arg) {
                log_.push_back(m + "(" + std::to_string(arg.Int()) + ")@" + std::to_string(engine::Time::frameCount()));
                if (onEvent)
                    onEvent(m);
                if (destroy_ && m == "DestroySelf")
                    gameObject().Destroy();
            });
    }
    void OnDestroy() override { log_.push_back("OnDestroy"); }

private:
    std::vector<std::string>& log_;
    std::vector<std::string> messages_;
    bool destroy_;
};

// Leaves all curves empty; a test that needs a pose fills them in before AddClip.
AnimationClip Clip(std::string name, float length, std::vector<engine::AnimationEvent> events, bool loop = false) {
    AnimationClip c;
    c.name = std::move(name);
    c.length = length;
    c.loop = loop;
    c.events = std::move(events);
    return c;
}

}  // namespace

// Each test gets a new fixture, and the expected frame numbers rely on the count starting again
// from 0. Member order matters: log comes before runner and so outlives it, and animator is
// initialised from go.
class AnimatorTest : public ::testing::Test {
protected:
    using Log = std::vector<std::string>;
    Log log;
    engine::HeadlessRunner runner;
    GameObject* go = GameObject::Create("fx");
    Animator* animator = go->AddComponent<Animator>();

    // Empties the log as it returns it, so each check sees just the events since the previous one.
    Log Take() { return std::exchange(log, {}); }
    // Must build the same text as EventLog's handler, for example "Hit(0)@8".
    std::string At(const char* event, int arg, int frame) {
        return std::string(event) + "(" + std::to_string(arg) + ")@" + std::to_string(frame);
    }
};

TEST_F(AnimatorTest, EventFiresOnTheFrameThatReachesItsTime) {
    go->AddComponent<EventLog>(log, Log{"PlayParticle"});
    animator->AddClip(Clip("open", 1, {{0.25f, "PlayParticle", 3}}));
    runner.RunFrames(2);
    animator->Play("open");  // between frames 2 and 3: frame 2 is time 0
    // The event is due 0.25 s, or 15 frames, after frame 2, which is frame 17. These 14 frames end
    // at 16, one short of it.
    runner.RunFrames(14);
    EXPECT_EQ(Take(), Log{}) << "14 frames are 0.233 s";
    runner.StepFrame();
    EXPECT_EQ(Take(), Log{At("PlayParticle", 3, 17)});
    runner.RunFrames(10);
    EXPECT_EQ(Take(), Log{}) << "once only";
}

TEST_F(AnimatorTest, PlayInsideAFrameCountsFromThatFrame) {
    // A component made before the animator plays it during its Update; the animator's own Update
    // in that frame must not count the frame.
    class Starter : public engine::Component {
    public:
        Animator* target = nullptr;
        int playAt = 0;

    protected:
        void Update() override {
            if (engine::Time::frameCount() == playAt)
                target->Play("open");
        }
    };
    GameObject* other = GameObject::Create("starter");
    auto* starter = other->AddComponent<Starter>();
    GameObject* fx = GameObject::Create("fx2");
    auto* a = fx->AddComponent<Animator>();
    fx->AddComponent<EventLog>(log, Log{"Hit"});
    a->AddClip(Clip("open", 1, {{0.05f, "Hit", 0}}));
    starter->target = a;
    // 0.05 s is 3 frames, so the event is due in frame 8. Had the animator counted frame 5 as
    // well, it would come in frame 7.
    starter->playAt = 5;
    runner.RunFrames(8);
    EXPECT_EQ(Take(), Log{At("Hit", 0, 8)}) << "0.05 s after frame 5 is frame 8, as a routine's wait";
}

TEST_F(AnimatorTest, DestroySelfAtTheEndReachesEveryComponentBeforeTheClipStops) {
    // This first log destroys the object from inside the event. The second must still get the same
    // message, and both OnDestroy entries must follow the two events.
    go->AddComponent<EventLog>(log, Log{"DestroySelf"}, true);
    auto* second = go->AddComponent<EventLog>(log, Log{"DestroySelf"});
    bool playingWhenEnded = false;
    // Samples the state during the event, which falls exactly on the clip's end: the clip must
    // still count as playing then.
    second->onEvent = [&](const std::string&) { playingWhenEnded = animator->IsPlaying(); };
    animator->AddClip(Clip("fade", 0.5f, {{0.5f, "DestroySelf", 0}}));
    animator->Play("fade");
    runner.RunFrames(29);
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_EQ(Take(), Log{});
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{At("DestroySelf", 0, 30), At("DestroySelf", 0, 30), "OnDestroy", "OnDestroy"}));
    EXPECT_TRUE(playingWhenEnded);
    EXPECT_EQ(GameObject::Find("fx"), nullptr);
}

TEST_F(AnimatorTest, ClipWithoutEventsStopsAtItsEndAndHoldsItsLastPose) {
    AnimationClip c = Clip("pop", 0.5f, {});
    c.positionX.keys = {{0, 0}, {0.5f, 10}};
    // This curve ends halfway through the clip, so its last value, 2, has to hold from 0.25 s on.
    c.scaleY.keys = {{0, 0.5f}, {0.25f, 2}};
    c.alpha.keys = {{0, 1}, {0.5f, 0}};
    animator->AddClip(c);
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    go->transform().SetLocalPosition({0, 7, 1});
    animator->Play("pop");
    EXPECT_EQ(go->transform().localPosition(), (engine::Vector3{0, 7, 1})) << "the start pose at once";
    // The y scale shows that Play itself applies the pose, before any frame runs; x was already 0.
    EXPECT_FLOAT_EQ(go->transform().localScale().y, 0.5f);
    // 15 frames are 0.25 s, half the clip: x is halfway from 0 to 10 and alpha halfway from 1 to
    // 0.
    runner.RunFrames(15);
    EXPECT_NEAR(go->transform().localPosition().x, 5, 1e-4);
    EXPECT_EQ(go->transform().localPosition().y, 7) << "no curve, no change";
    EXPECT_FLOAT_EQ(go->transform().localScale().y, 2);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 1);
    EXPECT_NEAR(sprite->color().a, 0.5f, 1e-4);
    runner.RunFrames(15);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_EQ(animator->CurrentState(), "pop");
    EXPECT_FLOAT_EQ(go->transform().localPosition().x, 10);
    EXPECT_FLOAT_EQ(sprite->color().a, 0);
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventsEveryLoop) {
    go->AddComponent<EventLog>(log, Log{"Tick", "Start", "End"});
    // The events are listed out of time order on purpose, yet must fire by time. One loop is 6
    // frames.
    animator->AddClip(Clip("idle", 0.1f, {{0.05f, "Tick", 0}, {0, "Start", 0}, {0.1f, "End", 0}}, true));
    animator->Play("idle");
    runner.RunFrames(13);  // 0.2167 s: two loops done, the third past 0.0167
    // Start, at time 0, waits for the first frame after Play. In frames 6 and 12 the old loop's
    // End comes before the new loop's Start.
    EXPECT_EQ(Take(), (Log{At("Start", 0, 1), At("Tick", 0, 3), At("End", 0, 6), At("Start", 0, 6), At("Tick", 0, 9),
                           At("End", 0, 12), At("Start", 0, 12)}));
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_NEAR(animator->time(), 1.0 / 60, 1e-4);
}

TEST_F(AnimatorTest, LongFrameFiresEveryLoopItPasses) {
    go->AddComponent<EventLog>(log, Log{"Tick"});
    animator->AddClip(Clip("spin", 0.1f, {{0.05f, "Tick", 0}}, true));
    animator->Play("spin");
    // One step of 0.33 s covers three whole loops and leaves 0.03 s, short of the next Tick at
    // 0.05 s.
    runner.clock().SetStep(0.33);
    runner.StepFrame();
    EXPECT_EQ(Take().size(), 3u) << "0.05, 0.15 and 0.25 s in one frame";
    EXPECT_NEAR(animator->time(), 0.03, 1e-4);
}

TEST_F(AnimatorTest, SpeedTimeScaleAndUnscaledTime) {
    go->AddComponent<EventLog>(log, Log{"Hit"});
    animator->AddClip(Clip("hit", 1, {{0.5f, "Hit", 0}}));
    struct Case {
        const char* name;
        float speed;
        double timeScale;
        bool unscaled;
        int frames;  // the frame after Play when it fires
    };
    // The event is at 0.5 s, which is 30 frames at normal rate. Speed 2 halves that to 15, and
    // time scale 0.5 doubles it to 60 unless unscaled time is used.
    const Case cases[] = {
        {"normal", 1, 1, false, 30},
        {"double speed", 2, 1, false, 15},
        {"half time scale", 1, 0.5, false, 60},
        {"unscaled ignores the time scale", 1, 0.5, true, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Time::SetTimeScale(c.timeScale);
        animator->speed = c.speed;
        animator->unscaledTime = c.unscaled;
        // The clip is still partway through from the previous case, so each case relies on Play
        // starting it again from 0.
        animator->Play("hit");
        runner.RunFrames(c.frames - 1);
        EXPECT_EQ(Take(), Log{});
        runner.StepFrame();
        EXPECT_EQ(Take().size(), 1u);
    }
    engine::Time::SetTimeScale(0);
    // With unscaled time left on from the last case, the clip would run on despite the zero scale.
    animator->unscaledTime = false;
    animator->Play("hit");
    runner.RunFrames(100);
    EXPECT_EQ(Take(), Log{}) << "a paused game holds the animation";
    EXPECT_EQ(animator->time(), 0);
}

TEST_F(AnimatorTest, PlayOnEnableRestartsEachTimeItIsShown) {
    GameObject* fx = GameObject::Create("banner");
    // Inactive while it is set up, so that playOnEnable is already filled in when the object is
    // first enabled.
    fx->SetActive(false);
    auto* a = fx->AddComponent<Animator>();
    fx->AddComponent<EventLog>(log, Log{"Hit"});
    a->AddClip(Clip("show", 1, {{0.1f, "Hit", 0}}));
    a->playOnEnable = "show";
    EXPECT_FALSE(a->IsPlaying());
    fx->SetActive(true);
    EXPECT_TRUE(a->IsPlaying());
    runner.RunFrames(3);
    // Hidden and shown after frame 3, the clip starts again, and its event 6 frames in moves from
    // frame 6 to frame 9.
    fx->SetActive(false);
    fx->SetActive(true);
    runner.RunFrames(5);
    EXPECT_EQ(Take(), Log{}) << "shown again before the event: it starts over";
    runner.StepFrame();
    EXPECT_EQ(Take(), Log{At("Hit", 0, 9)});
}

TEST_F(AnimatorTest, PlayRestartsTriggerPlaysByNameUnknownStateWarns) {
    go->AddComponent<EventLog>(log, Log{"Hit"});
    // Both clips send the same message at the same time; the argument, 1 or 2, tells which one
    // fired.
    animator->AddClip(Clip("a", 1, {{0.1f, "Hit", 1}}));
    animator->AddClip(Clip("b", 1, {{0.1f, "Hit", 2}}));
    animator->Play("a");
    runner.RunFrames(5);
    animator->Play("a");
    runner.RunFrames(5);
    EXPECT_EQ(Take(), Log{}) << "played again: from its start";
    // Triggered after frame 10, so b's event is due in frame 16. The failed Play below must not
    // shift it.
    animator->SetTrigger("b");
    EXPECT_EQ(animator->CurrentState(), "b");
    {
        engine::DebugLogCapture capture;
        animator->Play("missing");
        // ASSERT rather than EXPECT, because the next line indexes the first entry.
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Warning);
    }
    EXPECT_EQ(animator->CurrentState(), "b") << "an unknown state changes nothing";
    runner.RunFrames(6);
    EXPECT_EQ(Take(), Log{At("Hit", 2, 16)});
}

TEST_F(AnimatorTest, HandlerThatReplaysStopsTheOldRunsEvents) {
    auto* events = go->AddComponent<EventLog>(log, Log{"First", "Second"});
    // Both events are due in the same frame, so First's handler replays the clip while Second is
    // still waiting its turn.
    animator->AddClip(Clip("a", 1, {{0.05f, "First", 0}, {0.05f, "Second", 0}}));
    int replays = 0;
    events->onEvent = [&](const std::string& m) {
        // Replays once. Without the counter each First would restart the clip, and Second would
        // not be reached.
        if (m == "First" && replays++ == 0)
            animator->Play("a");
    };
    animator->Play("a");
    runner.RunFrames(3);
    EXPECT_EQ(Take(), Log{At("First", 0, 3)}) << "Second belonged to the run that was replaced";
    runner.RunFrames(3);
    EXPECT_EQ(Take(), (Log{At("First", 0, 6), At("Second", 0, 6)}));
}

TEST(AnimationCurveTest, EvaluatesLinearlyAndHoldsOutside) {
    engine::AnimationCurve c;
    EXPECT_TRUE(c.empty());
    EXPECT_EQ(c.Evaluate(1), 0);
    // Two keys share time 1, which makes a jump: exactly at 1 the earlier key gives 4, while 1.5
    // lies halfway from 8 down to 0 and also gives 4. Times before 0.5 or after 2 take the nearest
    // end key's value.
    c.keys = {{0.5f, 2}, {1, 4}, {1, 8}, {2, 0}};
    const std::pair<float, float> cases[] = {{0, 2}, {0.5f, 2}, {0.75f, 3}, {1, 4}, {1.5f, 4}, {2, 0}, {9, 0}};
    for (const auto& [t, v] : cases) {
        SCOPED_TRACE(t);
        EXPECT_FLOAT_EQ(c.Evaluate(t), v);
    }
}
