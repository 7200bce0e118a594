/*
 * Checks that a component type has at most one living instance, whether it is made by the first
 * Instance() call or placed by a scene. Small types derived from SingletonComponent count their
 * wakes or override the object name, and scenes built from lambdas supply competing copies. Scene
 * loads and destruction are followed by a runner step before the result is read.
 */
#include "util/SingletonComponent.h"

#include <gtest/gtest.h>

#include "tests/support/WithoutEngine.h"

#include "engine/core/HeadlessRunner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WeakRef.h"

using engine::GameObject;
using engine::SceneManager;

namespace {

class Manager : public SingletonComponent<Manager> {
public:
    // Static, so it counts wakes across all instances. A duplicate that removes itself must not
    // raise it.
    static inline int awakes = 0;

protected:
    void OnAwake() override { ++awakes; }
};

// A plain passenger on the duplicate's object, which shows that the whole object is destroyed and
// not just the extra Manager.
class Helper : public engine::Component {};

class Named : public SingletonComponent<Named> {
public:
    // Replaces the default object name, which is otherwise the type's name.
    static constexpr std::string_view singletonObjectName = "Resource Manager";
};

}  // namespace

class SingletonComponentTest : public ::testing::Test {
protected:
    // The counter outlives a test, so it is reset before each one.
    void SetUp() override { Manager::awakes = 0; }

    engine::HeadlessRunner runner;
};

TEST_F(SingletonComponentTest, FirstUseCreatesOneSurvivingObjectNamedAfterTheType) {
    // The scene is empty, so a Manager found after loading it can only be the one that survived.
    SceneManager::AddScene(0, "Other", [] {});
    Manager* m = Manager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name(), "Manager");
    EXPECT_EQ(Manager::Instance(), m);
    EXPECT_EQ(Manager::awakes, 1);

    SceneManager::LoadScene(0);
    runner.StepFrame();
    EXPECT_EQ(Manager::Instance(), m) << "kept across the scene load";
    EXPECT_EQ(engine::FindObjectsOfType<Manager>().size(), 1u);
    EXPECT_EQ(Named::Instance()->name(), "Resource Manager");
}

TEST_F(SingletonComponentTest, SecondSceneComponentDestroysItselfAndTheFirstStays) {
    GameObject* firstObject = nullptr;
    // The lambda runs when the scene loads, so it hands the first object back through a captured
    // reference.
    SceneManager::AddScene(0, "Entry", [&] {
        firstObject = GameObject::Create("Game Manager");
        firstObject->AddComponent<Manager>();
        GameObject* copy = GameObject::Create("Copy");
        copy->AddComponent<Manager>();
        copy->AddComponent<Helper>();
    });
    SceneManager::AddScene(1, "Again", [] { GameObject::Create("Late copy")->AddComponent<Manager>(); });

    SceneManager::LoadScene(0);
    runner.StepFrame();
    EXPECT_EQ(Manager::Instance(), firstObject->GetComponent<Manager>());
    EXPECT_EQ(GameObject::Find("Copy"), nullptr) << "the copy's object went, with all it carried";
    EXPECT_EQ(engine::FindObjectOfType<Helper>(), nullptr);
    EXPECT_EQ(Manager::awakes, 1);

    SceneManager::LoadScene(1);
    runner.StepFrame();
    EXPECT_EQ(GameObject::Find("Late copy"), nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<Manager>(), (std::vector<Manager*>{Manager::Instance()}));
    EXPECT_EQ(Manager::Instance()->name(), "Game Manager");
    EXPECT_EQ(Manager::awakes, 1);
}

TEST_F(SingletonComponentTest, DestroyedInstanceIsReplacedOnNextUse) {
    engine::WeakRef<Manager> first(Manager::Instance());
    first->gameObject().Destroy();
    runner.StepFrame();
    ASSERT_FALSE(first);
    Manager* second = Manager::Instance();
    ASSERT_NE(second, nullptr);
    // One wake for the original and one for its replacement.
    EXPECT_EQ(Manager::awakes, 2);
}

TEST(SingletonComponentWithoutEngineTest, InstanceIsNull) {
    testsupport::WithoutEngine([] { EXPECT_EQ(Manager::Instance(), nullptr); });
}
