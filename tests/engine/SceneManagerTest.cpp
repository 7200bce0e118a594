/*
 * Loads scenes into a headless engine and checks what lives, ends and is drawn around each change.
 * LoadScene only records a request and StepFrame carries it out, so the tests step a frame between
 * asking and checking. Probe components write their lifecycle calls to a shared log; Take() hands
 * that log over and empties it, so an expectation covers only what happened since the last Take().
 * The last test adds a renderer that writes to the same log, which puts drawing and lifecycle
 * calls in one order.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "EngineFixture.h"
#include "engine/core/Debug.h"
#include "engine/core/Renderer.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WeakRef.h"

using engine::GameObject;
using engine::SceneManager;
using Log = std::vector<std::string>;

namespace {

class Ticker : public engine::Component {
public:
    // The count belongs to the test, so it can still be read after the component has been
    // destroyed.
    explicit Ticker(int& ticks) : ticks_(ticks) {}

protected:
    void Start() override { StartRoutine(Tick()); }

private:
    // Waits before it counts, so the frame that starts it adds nothing. The loop has no exit of
    // its own: only the end of its object stops it.
    engine::Routine Tick() {
        while (true) {
            co_await engine::NextFrame();
            ++ticks_;
        }
    }

    int& ticks_;
};

// Hides its object when it starts, as a scene's windows and templates hide themselves.
class HideOnStart : public engine::Component {
protected:
    void Start() override { gameObject().SetActive(false); }
};

// Writes the active roots it would draw.
class RootPainter final : public engine::Renderer {
public:
    explicit RootPainter(Log& log) : log_(log) {}
    // Adds one line per call, just "render" when no root is active, so a missing line means that
    // no drawing took place.
    void Render(engine::Engine& e) override {
        std::string drawn = "render";
        for (const auto& root : e.Roots())
            if (root->activeSelf())
                drawn += " " + root->name();
        log_.push_back(drawn);
    }

private:
    Log& log_;
};

}  // namespace

class SceneManagerTest : public EngineTest {
protected:
    void SetUp() override {
        // The builder runs when the scene is loaded, not here, so registering leaves the log
        // empty.
        SceneManager::AddScene(0, "Entry", [this] {
            GameObject* manager = GameObject::Create("Manager");
            manager->DontDestroyOnLoad();
            manager->AddComponent<Probe>(log, "manager");
            // Carries no mark of its own: it outlives the scene only because its parent does.
            GameObject::Create("Child of manager", manager);
            GameObject::Create("Loading")->AddComponent<Probe>(log, "loading");
        });
        SceneManager::AddScene(1, "StageMap", [this] { GameObject::Create("Map")->AddComponent<Probe>(log, "map"); });
    }
};

TEST_F(SceneManagerTest, LoadIsTakenAtTheEndOfTheFrameAndKeepsOnlySurvivors) {
    SceneManager::LoadScene(0);
    EXPECT_FALSE(SceneManager::ActiveScene().IsValid());
    runner.StepFrame();
    EXPECT_EQ(SceneManager::ActiveScene().buildIndex, 0);
    EXPECT_EQ(SceneManager::ActiveScene().name, "Entry");
    // The scene is built at the end of the frame, so its components have woken but neither started
    // nor updated.
    EXPECT_EQ(Take(), (Log{"manager.Awake", "manager.OnEnable", "loading.Awake", "loading.OnEnable"}));

    GameObject* loading = GameObject::Find("Loading");
    ASSERT_NE(loading, nullptr);
    int ticks = 0;
    loading->AddComponent<Ticker>(ticks);
    // The raw pointer dangles once the scene is replaced; the weak reference can still be asked.
    engine::WeakRef<GameObject> loadingRef(loading);
    runner.RunFrames(3);
    EXPECT_EQ(ticks, 2) << "started on frame 2, resumed on frames 3 and 4";
    Take();

    SceneManager::LoadScene(1);
    runner.StepFrame();
    // The old scene gets one more full update before it goes, and its objects are destroyed before
    // the new ones wake. The manager logs no OnDisable, so it is kept as it is, not rebuilt.
    EXPECT_EQ(Take(), (Log{"manager.Update", "loading.Update", "loading.OnDisable", "loading.OnDestroy",
                           "map.Awake", "map.OnEnable"}));
    EXPECT_EQ(loadingRef.Get(), nullptr);
    runner.RunFrames(3);
    // Two ticks from before plus one in the frame that carried out the load; the three frames
    // since add none.
    EXPECT_EQ(ticks, 3) << "the routine ended with its object";
    EXPECT_NE(GameObject::Find("Manager"), nullptr);
    EXPECT_NE(GameObject::Find("Child of manager"), nullptr);
    EXPECT_EQ(SceneManager::ActiveScene().name, "StageMap");

    std::vector<std::string> roots;
    for (GameObject* g : SceneManager::GetRootGameObjects())
        roots.push_back(g->name());
    EXPECT_EQ(roots, (Log{"Map"})) << "survivors belong to no scene";
}

TEST_F(SceneManagerTest, UnknownSceneIsRefusedAndTheSceneStays) {
    // A scene must stand first, or there would be nothing for the refused load to leave alone.
    SceneManager::LoadScene(1);
    runner.StepFrame();
    engine::DebugLogCapture capture;
    SceneManager::LoadScene(4);
    runner.StepFrame();
    EXPECT_EQ(SceneManager::ActiveScene().buildIndex, 1);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(GameObject::Find("Map"), nullptr);
}

TEST_F(SceneManagerTest, ShutdownEndsEveryObjectIncludingSurvivors) {
    SceneManager::LoadScene(0);
    runner.StepFrame();
    Take();
    runner.engine().Shutdown();
    // Every object hears of the quit before the first one is destroyed; then each is disabled and
    // destroyed in turn.
    EXPECT_EQ(Take(), (Log{"manager.OnApplicationQuit", "loading.OnApplicationQuit", "manager.OnDisable",
                           "manager.OnDestroy", "loading.OnDisable", "loading.OnDestroy"}));
    EXPECT_TRUE(runner.engine().Roots().empty());
    EXPECT_TRUE(runner.engine().Quitting());
}

TEST_F(SceneManagerTest, ANewSceneIsFirstDrawnAfterItsComponentsStartedButTheVeryFirstAtOnce) {
    SceneManager::AddScene(2, "Stage", [] {
        GameObject::Create("Board");
        GameObject::Create("Banner")->AddComponent<HideOnStart>();
    });
    runner.engine().SetRenderer(std::make_unique<RootPainter>(log));
    SceneManager::LoadScene(0);
    runner.StepFrame();
    // Drawing ends the frame, so its line is the last. Roots() also lists the surviving manager,
    // which GetRootGameObjects() leaves out.
    ASSERT_EQ(Take().back(), "render Manager Loading") << "the very first picture goes out as built";

    SceneManager::LoadScene(2);
    runner.StepFrame();
    EXPECT_FALSE(runner.engine().LastFrameRendered());
    EXPECT_TRUE(std::ranges::none_of(Take(), [](const std::string& l) { return l.starts_with("render"); }))
        << "the screen keeps the last picture while the new scene stands as built";
    // This frame runs Start on the new components and draws afterwards, so Banner is already
    // inactive when the roots are listed.
    runner.StepFrame();
    EXPECT_TRUE(runner.engine().LastFrameRendered());
    EXPECT_EQ(Take().back(), "render Manager Board") << "the banner hid itself before the first picture";
}
