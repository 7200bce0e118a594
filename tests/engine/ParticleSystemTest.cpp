/*
 * Checks how long a particle system counts as alive: for its duration in scaled game time, without
 * end when looping, and for as long as a child plays when children are included. The tests step a
 * headless runner at 60 frames a second and read IsAlive() around the expected end.
 */
#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"

using engine::GameObject;
using engine::ParticleSystem;

class ParticleSystemTest : public ::testing::Test {
protected:
    // Declared first so that the engine exists when go is created; ps in turn needs go.
    engine::HeadlessRunner runner;
    GameObject* go = GameObject::Create("fx");
    ParticleSystem* ps = go->AddComponent<ParticleSystem>();
};

TEST_F(ParticleSystemTest, AliveForItsDurationOfGameTime) {
    EXPECT_FALSE(ps->IsAlive());
    ps->duration = 0.5f;
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    // 0.5 s is 30 frames, so the system is still alive after 29 and ends on the next one.
    runner.RunFrames(29);
    EXPECT_TRUE(ps->IsAlive());
    runner.StepFrame();
    EXPECT_FALSE(ps->IsAlive()) << "0.5 s reached";
    EXPECT_FALSE(ps->isPlaying());

    ps->Play();
    engine::Time::SetTimeScale(0);
    runner.RunFrames(100);
    EXPECT_TRUE(ps->IsAlive()) << "a paused game holds it";
    engine::Time::SetTimeScale(1);
    runner.RunFrames(30);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, LoopingLivesUntilStopped) {
    ps->loop = true;
    ps->Play();
    runner.RunFrames(300);
    EXPECT_TRUE(ps->IsAlive());
    ps->Stop();
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, ChildrenKeepTheParentAliveOnlyWhenAsked) {
    GameObject* child = GameObject::Create("sparks", go);
    auto* sparks = child->AddComponent<ParticleSystem>();
    ps->duration = 0.1f;
    sparks->duration = 1;
    ps->Play();
    sparks->Play();
    // 30 frames are 0.5 s: past the parent's 0.1 s but within the child's 1 s. Called without an
    // argument, IsAlive() gives the same answer as with true.
    runner.RunFrames(30);
    EXPECT_FALSE(ps->IsAlive(false));
    EXPECT_TRUE(ps->IsAlive(true));
    EXPECT_TRUE(ps->IsAlive());
    child->SetActive(false);
    EXPECT_FALSE(ps->IsAlive(true)) << "a hidden child stops";
    child->SetActive(true);
    EXPECT_FALSE(sparks->IsAlive()) << "and does not resume by itself";
}

TEST_F(ParticleSystemTest, PlayOnAwakePlaysEachTimeItIsShown) {
    GameObject* fx = GameObject::Create("burst");
    fx->SetActive(false);
    auto* burst = fx->AddComponent<ParticleSystem>();
    burst->playOnAwake = true;
    burst->duration = 0.2f;
    EXPECT_FALSE(burst->IsAlive());
    fx->SetActive(true);
    EXPECT_TRUE(burst->IsAlive());
    runner.RunFrames(12);
    EXPECT_FALSE(burst->IsAlive());
    fx->SetActive(false);
    // Hiding and showing starts a new play from zero, although the first one had run out.
    fx->SetActive(true);
    EXPECT_TRUE(burst->IsAlive());
    EXPECT_NEAR(burst->elapsed(), 0, 1e-9);
}
