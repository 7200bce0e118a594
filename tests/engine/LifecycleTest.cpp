/*
 * Pins down when components receive their hooks and when a destroyed object really goes away. The
 * Probe components add "tag.Hook" entries to the fixture's log, the runner advances the engine
 * frame by frame, and the tests compare the entries collected since the last Take() with an exact
 * list. Hooks that fire inside a call such as AddComponent or SetActive are therefore checked
 * before the next StepFrame(), and those that belong to a frame after it. The later tests cover
 * doomed object trees and templates, whose recipe builds a whole tree before any of it wakes.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/Template.h"
#include "engine/core/WeakRef.h"

using engine::GameObject;
using Log = std::vector<std::string>;

TEST_F(EngineTest, HooksRunInOrderFromAwakeToOnDestroy) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Probe>(log);
    EXPECT_EQ(Take(), (Log{"p.Awake", "p.OnEnable"}));

    // Start belongs to the first frame, just before the first Update; the second frame brings
    // Update alone.
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"p.Start", "p.Update"}));
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"p.Update"}));

    go->Destroy();
    EXPECT_EQ(Take(), Log{}) << "destroy waits for the end of the frame";
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"p.OnDisable", "p.OnDestroy"})) << "no Update once destroyed";
    runner.StepFrame();
    EXPECT_EQ(Take(), Log{});
}

// Adds a single Probe from inside its own first Update, which puts the new component in the middle
// of a running frame. The flag keeps later frames from adding more, which would blur the expected
// log.
class Spawner : public engine::Component {
public:
    explicit Spawner(Log& log) : log_(log) {}

protected:
    void Update() override {
        if (!spawned_)
            gameObject().AddComponent<Probe>(log_, "late");
        spawned_ = true;
    }

private:
    Log& log_;
    bool spawned_ = false;
};

TEST_F(EngineTest, ComponentAddedDuringAFrameStartsOnTheNextOne) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Spawner>(log);
    // Awake and OnEnable run within AddComponent even during a frame, but Start and Update are
    // held back, so a component is not updated in the frame that added it.
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"late.Awake", "late.OnEnable"}));
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"late.Start", "late.Update"}));
}

TEST_F(EngineTest, UpdatesRunInCreationOrderAcrossObjects) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    // The child's probe is added first although the parent object is older. This shows that
    // updates follow the order in which components were added, not the hierarchy or the age of the
    // objects.
    child->AddComponent<Probe>(log, "first");
    parent->AddComponent<Probe>(log, "second");
    runner.StepFrame();
    // Drops the Awake, OnEnable and Start entries so that the next frame shows Update order alone.
    Take();
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"first.Update", "second.Update"}));
}

TEST_F(EngineTest, ActiveInHierarchyDrivesEnableDisableAndDelaysAwake) {
    GameObject* panel = GameObject::Create("panel");
    panel->SetActive(false);
    GameObject* button = GameObject::Create("button", panel);
    button->AddComponent<Probe>(log);
    EXPECT_FALSE(button->activeInHierarchy());
    EXPECT_EQ(Take(), Log{}) << "a component on an inactive object wakes when it is first shown";

    runner.RunFrames(2);
    EXPECT_EQ(Take(), Log{});

    // Awake comes once, at the first showing. Hiding and showing again gives only OnDisable and
    // OnEnable.
    panel->SetActive(true);
    EXPECT_EQ(Take(), (Log{"p.Awake", "p.OnEnable"}));
    panel->SetActive(false);
    EXPECT_EQ(Take(), (Log{"p.OnDisable"}));
    panel->SetActive(true);
    EXPECT_EQ(Take(), (Log{"p.OnEnable"}));

    // The panel is active here, so the button's own flag decides. No frame has run while the
    // button was visible, so Start is still owed and comes in the next StepFrame(), after the
    // disable and enable that happen at once.
    button->SetActive(false);
    button->SetActive(true);
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"p.OnDisable", "p.OnEnable", "p.Start", "p.Update"}));
}

TEST_F(EngineTest, DisabledComponentGetsNoUpdateAndNoStartUntilEnabled) {
    GameObject* go = GameObject::Create("a");
    auto* probe = go->AddComponent<Probe>(log);
    // AddComponent has already run Awake and OnEnable, so disabling gives the matching OnDisable.
    // Start stays pending through the frame and comes once the probe is enabled again.
    probe->SetEnabled(false);
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"p.Awake", "p.OnEnable", "p.OnDisable"}));
    probe->SetEnabled(true);
    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"p.OnEnable", "p.Start", "p.Update"}));
}

TEST_F(EngineTest, DestroyTakesChildrenAndFreesAtTheEndOfTheFrame) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    child->AddComponent<Probe>(log, "child");
    // Weak references show when the objects are gone; the raw pointers must not be followed after
    // the frame that frees them.
    engine::WeakRef<GameObject> parentRef(parent), childRef(child);
    Take();

    // Only the parent is destroyed by name. The child is marked in the same call, yet both objects
    // stay in memory until StepFrame().
    parent->Destroy();
    EXPECT_TRUE(child->IsDestroying());
    EXPECT_EQ(GameObject::Find("child"), nullptr) << "searches skip objects being destroyed";
    EXPECT_EQ(childRef.Get(), child) << "still there until the end of the frame";

    runner.StepFrame();
    EXPECT_EQ(Take(), (Log{"child.OnDisable", "child.OnDestroy"}));
    EXPECT_EQ(parentRef.Get(), nullptr);
    EXPECT_EQ(childRef.Get(), nullptr);
    EXPECT_TRUE(runner.engine().Roots().empty());
    EXPECT_TRUE(runner.engine().Components().empty());
}

TEST_F(EngineTest, ChildMovedOutOfADoomedParentSurvives) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    GameObject* grandchild = GameObject::Create("grandchild", child);
    engine::WeakRef<GameObject> childRef(child);
    parent->Destroy();
    // Leaving the doomed tree before the frame ends lifts the mark that came from the parent, for
    // the child and all below it.
    child->SetParent(nullptr);
    EXPECT_FALSE(grandchild->IsDestroying()) << "spared with its whole tree";
    runner.StepFrame();
    EXPECT_EQ(childRef.Get(), child);
    EXPECT_FALSE(child->IsDestroying());
}

TEST_F(EngineTest, WhatJoinsADoomedTreeGoesWithIt) {
    GameObject* doomed = GameObject::Create("doomed");
    GameObject* mover = GameObject::Create("mover");
    GameObject* moverChild = GameObject::Create("moverChild", mover);
    GameObject* destroyedItself = GameObject::Create("destroyedItself");
    engine::WeakRef<GameObject> moverRef(mover), bornRef, destroyedRef(destroyedItself);
    doomed->Destroy();
    destroyedItself->Destroy();
    GameObject* born = GameObject::Create("born", doomed);
    bornRef = born;
    // The order builds a chain: mover joins the doomed tree first and takes moverChild along, then
    // destroyedItself goes below mover, two levels under the doomed root.
    mover->SetParent(doomed);
    destroyedItself->SetParent(mover);
    for (GameObject* g : {born, mover, moverChild, destroyedItself}) {
        SCOPED_TRACE(g->name());
        EXPECT_TRUE(g->IsDestroying());
    }
    // Unlike a child that was doomed only through its parent, this object had its own Destroy()
    // call, so moving it to the root does not spare it.
    destroyedItself->SetParent(nullptr);
    EXPECT_TRUE(destroyedItself->IsDestroying()) << "its own Destroy still holds out of the tree";
    runner.StepFrame();
    EXPECT_EQ(bornRef.Get(), nullptr);
    EXPECT_EQ(moverRef.Get(), nullptr);
    EXPECT_EQ(destroyedRef.Get(), nullptr);
}

// Reads a setting in Awake that the recipe only sets after adding it, as a prefab's fields are set.
class Configured : public engine::Component {
public:
    int setting = 0;
    // Starts at -1 so the test can tell three cases apart: -1 if Awake never ran, 0 if it ran
    // before the recipe set the field, 7 if it ran afterwards.
    int seenInAwake = -1;
    bool sawChild = false;

protected:
    void Awake() override {
        seenInAwake = setting;
        sawChild = gameObject().FindChild("label") != nullptr;
    }
};

TEST_F(EngineTest, TemplateWakesItsTreeOnceTheRecipeHasReturned) {
    const engine::Template button("Button", [](GameObject& root) {
        // Works only because Awake waits for the recipe to return: the field is set after
        // AddComponent has returned, and the label is created later still.
        root.AddComponent<Configured>()->setting = 7;
        GameObject::Create("label", &root)->transform().SetLocalPosition({1, 0, 0});
    });
    GameObject* parent = GameObject::Create("canvas");
    parent->transform().SetLocalPosition({10, 20, 0});

    // The given position is in world space. With the parent at (10, 20, 0), the local position
    // becomes (5 - 10, 5 - 20, 0) = (-5, -15, 0).
    GameObject* copy = engine::Instantiate(button, {5, 5, 0}, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Button");
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->transform().position(), (engine::Vector3{5, 5, 0}));
    EXPECT_EQ(copy->transform().localPosition(), (engine::Vector3{-5, -15, 0}));
    const auto* c = copy->GetComponent<Configured>();
    EXPECT_EQ(c->seenInAwake, 7);
    EXPECT_TRUE(c->sawChild);

    // Without a position the copy sits at its parent's origin, so its local position is zero.
    GameObject* second = engine::Instantiate(button, parent);
    EXPECT_NE(second, copy) << "every Instantiate builds a new copy";
    EXPECT_EQ(second->transform().localPosition(), (engine::Vector3{}));
}

TEST_F(EngineTest, HiddenObjectShownByARecipeWakesWithTheBuiltTree) {
    GameObject* panel = GameObject::Create("panel");
    // Hidden before the probe is added, so the panel's Awake is still pending when the recipe
    // shows it.
    panel->SetActive(false);
    panel->AddComponent<Probe>(log, "panel");
    const engine::Template window("Window", [&](GameObject& root) {
        root.AddComponent<Probe>(log, "window");
        // The panel is not part of the template's tree, but its waking is put off as well. It
        // follows the window's hooks once Instantiate has finished building.
        panel->SetActive(true);
        EXPECT_EQ(Take(), Log{}) << "nothing wakes inside the recipe";
    });
    engine::Instantiate(window);
    EXPECT_EQ(Take(), (Log{"window.Awake", "window.OnEnable", "panel.Awake", "panel.OnEnable"}));
}
