// The frame's walks: every kind of Update of its own is called, in creation order, however it is
// declared; Start goes in creation order even when a Start shows other components; frame hooks may
// add and remove hooks while they run.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EngineFixture.h"

using engine::FramePhase;
using engine::GameObject;
using Log = std::vector<std::string>;

namespace {

// Writes its tag on each Update, declared in each of the ways a game class may declare it.
class Writer : public engine::Component {
public:
    Writer(Log& log, std::string tag) : log_(log), tag_(std::move(tag)) {}

protected:
    void Write() { log_.push_back(tag_); }

private:
    Log& log_;
    std::string tag_;
};

struct PublicUpdate : Writer {
    using Writer::Writer;
    void Update() override { Write(); }
};

class ProtectedUpdate : public Writer {
public:
    using Writer::Writer;

protected:
    void Update() override { Write(); }
};

class PrivateUpdate : public Writer {
public:
    using Writer::Writer;

private:
    void Update() override { Write(); }
};

class FinalUpdate final : public Writer {
public:
    using Writer::Writer;

private:
    void Update() override { Write(); }
};

// Its Update comes from its base.
class InheritedUpdate : public ProtectedUpdate {
public:
    using ProtectedUpdate::ProtectedUpdate;
};

// No Update of its own: nothing to write.
class NoUpdate : public Writer {
public:
    using Writer::Writer;
};

}  // namespace

TEST_F(EngineTest, EveryOwnUpdateRunsInCreationOrderHoweverItIsDeclared) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->AddComponent<PrivateUpdate>(log, "private");
    b->AddComponent<PublicUpdate>(log, "public");
    a->AddComponent<NoUpdate>(log, "none");
    b->AddComponent<FinalUpdate>(log, "final");
    a->AddComponent<InheritedUpdate>(log, "inherited");
    GameObject::Create("c", b)->AddComponent<ProtectedUpdate>(log, "protected");
    runner.RunFrames(2);
    const Log once{"private", "public", "final", "inherited", "protected"};
    Log twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(Take(), twice);
}

namespace {

// On its Start, shows the objects it was given.
class Shower : public engine::Component {
public:
    Shower(Log& log, std::vector<GameObject*> show) : log_(log), show_(std::move(show)) {}

protected:
    void Start() override {
        log_.push_back("shower.Start");
        for (GameObject* g : show_)
            g->SetActive(true);
    }

private:
    Log& log_;
    std::vector<GameObject*> show_;
};

}  // namespace

TEST_F(EngineTest, AStartThatShowsComponentsStartsTheLaterCreatedOnesInTheSameWalk) {
    // As if every component were walked in creation order: one created before the Start that
    // shows it waits for the next frame, one created after it starts in the same walk.
    GameObject* earlier = GameObject::Create("earlier");
    earlier->SetActive(false);
    earlier->AddComponent<Probe>(log, "earlier");
    GameObject* later = GameObject::Create("later");
    later->SetActive(false);
    GameObject::Create("shower")->AddComponent<Shower>(log, std::vector<GameObject*>{earlier, later});
    later->AddComponent<Probe>(log, "later");
    runner.StepFrame();  // the hidden ones woke in the Start; their OnEnable comes with it
    EXPECT_EQ(Take(), (Log{"shower.Start", "earlier.Awake", "earlier.OnEnable", "later.Awake", "later.OnEnable",
                           "later.Start", "later.Update"}));
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"earlier.Start", "earlier.Update", "later.Update"}));
}

TEST_F(EngineTest, AComponentHiddenBeforeItsFirstFrameStartsWhenShownAgain) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Probe>(log);
    go->SetActive(false);
    runner.RunFrames(2);
    go->SetActive(true);
    go->SetActive(false);
    go->SetActive(true);
    Take();
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"p.Start", "p.Update"})) << "started once, though queued each time it was shown";
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"p.Update"}));
}

TEST_F(EngineTest, HooksAddedWhileHooksRunRunInTheSamePassAndRemovedOnesDoNot) {
    engine::Engine& e = runner.engine();
    Log& ran = log;
    engine::Engine::HookId second = 0;
    bool first = true;
    e.AddFrameHook(FramePhase::LateUpdate, [&] {
        ran.push_back("first");
        if (!std::exchange(first, false))
            return;
        e.RemoveFrameHook(second);
        e.AddFrameHook(FramePhase::LateUpdate, [&] { ran.push_back("added"); });
    });
    second = e.AddFrameHook(FramePhase::LateUpdate, [&] { ran.push_back("second"); });
    // Removes itself, then still reads what it holds: the hook lives until no hook runs.
    engine::Engine::HookId self = 0;
    self = e.AddFrameHook(FramePhase::LateUpdate, [&, name = std::make_shared<std::string>("self")] {
        e.RemoveFrameHook(self);
        ran.push_back(*name);
    });
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"first", "self", "added"}));
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"first", "added"}));
}
