/*
 * Checks the life of a singleton component in a headless engine: when it is made, whether it
 * outlives a scene load, what becomes of a second copy and what a caller gets during shutdown. The
 * small tools differ in their attribute, which decides between global and scene-bound. Tests
 * obtain them through Instance(), then step a frame or shut the engine down and look at what is
 * left. The static members outlive a single test, so they are reset before they are counted on.
 */
#include "services/util/SingletonComponent.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/SceneManager.h"

using engine::GameObject;
using engine::SceneManager;
using larkspur::fennel::util::SingletonComponent;
using larkspur::fennel::util::SingletonComponentAttribute;

namespace {

// Declares no attribute and so shows the default, which the static_assert below expects to be
// global.
class GlobalTool : public SingletonComponent<GlobalTool> {
public:
    static inline int awakes = 0;

protected:
    void OnAwake() override { ++awakes; }
};

class SceneTool : public SingletonComponent<SceneTool> {
public:
    static constexpr SingletonComponentAttribute singletonAttribute{false};
};

class MarkedGlobal : public SingletonComponent<MarkedGlobal> {
public:
    static constexpr SingletonComponentAttribute singletonAttribute{true};
};

// Asks for a singleton while the application quits, as a late OnDestroy might.
class LateCaller : public engine::Component {
public:
    // The optional tells two cases apart: empty means OnDestroy never ran, while a held null means
    // it ran and was refused an instance.
    static inline std::optional<SceneTool*> got;

protected:
    void OnDestroy() override { got = SceneTool::Instance(); }
};

}  // namespace

class ServicesSingletonTest : public ::testing::Test {
protected:
    void SetUp() override { GlobalTool::awakes = 0; }
    engine::HeadlessRunner runner;
};

TEST_F(ServicesSingletonTest, OnlyGlobalSingletonsSurviveASceneLoad) {
    static_assert(GlobalTool::Global() && MarkedGlobal::Global() && !SceneTool::Global());
    SceneManager::AddScene(0, "Next", [] {});
    engine::WeakRef<GlobalTool> global(GlobalTool::Instance());
    engine::WeakRef<MarkedGlobal> marked(MarkedGlobal::Instance());
    engine::WeakRef<SceneTool> local(SceneTool::Instance());
    ASSERT_TRUE(global && marked && local);
    EXPECT_EQ(local->name(), "SceneTool");
    EXPECT_EQ(GlobalTool::awakes, 1);

    SceneManager::LoadScene(0);
    // The weak references are read after this frame, once the load has removed the old scene's
    // objects.
    runner.StepFrame();
    EXPECT_TRUE(global);
    EXPECT_TRUE(marked);
    EXPECT_FALSE(local);
    EXPECT_NE(SceneTool::Instance(), nullptr) << "a new one is made on the next use";
}

TEST_F(ServicesSingletonTest, SecondComponentDestroysItselfWithoutItsOnAwake) {
    GlobalTool* first = GlobalTool::Instance();
    // The whole "copy" object has to go, not just its component, and awakes staying at 1 shows
    // that the second OnAwake was skipped.
    GameObject::Create("copy")->AddComponent<GlobalTool>();
    runner.StepFrame();
    EXPECT_EQ(GameObject::Find("copy"), nullptr);
    EXPECT_EQ(GlobalTool::Instance(), first);
    EXPECT_EQ(GlobalTool::awakes, 1);
}

TEST_F(ServicesSingletonTest, NothingIsCreatedOnceTheApplicationQuits) {
    LateCaller::got.reset();
    GameObject::Create("late")->AddComponent<LateCaller>();
    // Opened just before the shutdown, so the single line counted below can only come from there.
    engine::DebugLogCapture capture;
    runner.engine().Shutdown();
    ASSERT_TRUE(LateCaller::got.has_value());
    EXPECT_EQ(*LateCaller::got, nullptr);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(capture.Lines()[0].text, "Application Quitting. Singleton instance 'SceneTool' not created.");
}

TEST_F(ServicesSingletonTest, ANewRunStartsWithoutTheQuittingFlag) {
    // The flag belongs to the type, not to an instance, so an earlier test in the same process may
    // have set it; the fixture's new runner has to clear it.
    EXPECT_FALSE(SceneTool::AppQuitting());
    EXPECT_NE(SceneTool::Instance(), nullptr);
}
