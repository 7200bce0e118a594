// The game's effect sounds: one source per kind, a request while it plays is dropped.
#include "util/SoundManager.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/HeadlessRunner.h"
#include "util/SfxPlay.h"

namespace {

using engine::AudioClip;
using engine::GameObject;
using SfxType = SoundManager::SfxType;

// Gives each test a recording audio backend and a SoundManager set up with clips of known length,
// so what was played, and when a source is free again, can be worked out from the durations.
class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        // Recording starts before any sound is requested, because the tests read back the list of
        // played clips.
        Backend().Record();
        // Setup receives pointers to the fixture's own clips, which therefore have to outlive
        // their use by the manager.
        sounds->Setup({&click, &gem, &bomb, &flag, &item, {&open[0], &open[1], &open[2], &open[3]}});
    }
    engine::NullAudioBackend& Backend() { return *engine::NullAudioBackend::Installed(); }

    // Declared first so that the engine exists before sounds is created below and is torn down
    // after the other members.
    engine::HeadlessRunner runner;
    AudioClip click{"click", 0.15f}, gem{"gem", 0.5f}, bomb{"bomb", 0.8f}, flag{"flag", 0.2f}, item{"item", 0.5f};
    AudioClip open[4] = {{"open1", 0.25f}, {"open2", 0.4f}, {"open3", 0.6f}, {"open4", 0.6f}};
    SoundManager* sounds = GameObject::Create("Resource Manager")->AddComponent<SoundManager>();
};

TEST_F(SoundManagerTest, EachKindPlaysItsOwnClipOnTheEffectGroup) {
    struct Case {
        SfxType type;
        const char* clip;
    };
    const Case cases[] = {{SfxType::ButtonClick, "click"}, {SfxType::GemFound, "gem"}, {SfxType::BombExplode, "bomb"},
                          {SfxType::FlagCheck, "flag"},    {SfxType::ItemUse, "item"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        Backend().ClearPlayed();
        // The cases need no waiting between them, since each kind has its own source and a playing
        // one does not block the rest.
        sounds->PlaySfx(c.type);
        ASSERT_EQ(Backend().played().size(), 1u);
        EXPECT_EQ(Backend().played()[0].clip, c.clip);
        EXPECT_EQ(Backend().played()[0].group, "Effect");
    }
    Backend().ClearPlayed();
    // One second outlasts the longest of these clips, 0.8 s. The silence that follows is then due
    // to the invalid kinds and not to busy sources.
    runner.RunFor(1);
    sounds->PlaySfx(SfxType::None);
    sounds->PlaySfx(static_cast<SfxType>(6));
    sounds->PlaySfx(static_cast<SfxType>(-1));
    EXPECT_TRUE(Backend().played().empty());
}

TEST_F(SoundManagerTest, GemFoundTwiceInAFramePlaysOnceAndAgainOnceItEnded) {
    sounds->PlayGemFound();
    sounds->PlayGemFound();
    EXPECT_EQ(Backend().PlayCount("gem"), 1);
    // At 0.45 s the 0.5 s clip is still running and the request is dropped, not queued. At 0.55 s
    // it has ended and a new request plays.
    runner.RunFor(0.45);
    sounds->PlayGemFound();
    EXPECT_EQ(Backend().PlayCount("gem"), 1) << "still playing";
    runner.RunFor(0.1);
    sounds->PlayGemFound();
    EXPECT_EQ(Backend().PlayCount("gem"), 2);
    sounds->PlayBombExplode();
    EXPECT_EQ(Backend().PlayCount("bomb"), 1) << "kinds do not block each other";
}

TEST_F(SoundManagerTest, CellOpenClampsItsIndexAndWaitsForTheLastOne) {
    struct Case {
        int index;
        const char* clip;
    };
    // Indexes below 0 use the first clip and those above 3 the last, so -3 gives open1 and 99
    // gives open4.
    const Case cases[] = {{-3, "open1"}, {0, "open1"}, {2, "open3"}, {3, "open4"}, {99, "open4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Backend().ClearPlayed();
        sounds->PlayCellOpen(c.index);
        sounds->PlayCellOpen(0);  // dropped: the first still plays
        ASSERT_EQ(Backend().played().size(), 1u);
        EXPECT_EQ(Backend().played()[0].clip, c.clip);
        EXPECT_TRUE(Backend().played()[0].oneShot);
        // Slightly longer than the longest open clip, 0.6 s, so the source is free for the next
        // case.
        runner.RunFor(0.61);
    }
}

TEST_F(SoundManagerTest, SfxPlayPlaysItsKindWhenItStarts) {
    auto* fx = GameObject::Create("GemFindEffect")->AddComponent<SfxPlay>();
    // The kind can be set after the component is added because it is read only when the component
    // starts, in the next frame.
    fx->sfxType_ = SfxType::GemFound;
    GameObject::Create("Quiet")->AddComponent<SfxPlay>();  // None: nothing
    EXPECT_EQ(Backend().PlayCount("gem"), 0) << "not before it starts";
    runner.StepFrame();
    EXPECT_EQ(Backend().played().size(), 1u);
    EXPECT_EQ(Backend().PlayCount("gem"), 1);
}

TEST(SoundManagerAbsent, SfxPlayWithoutTheGamesSoundsDoesNothing) {
    engine::HeadlessRunner runner;
    engine::NullAudioBackend::Installed()->Record();
    GameObject::Create("Effect")->AddComponent<SfxPlay>()->sfxType_ = SfxType::BombExplode;
    runner.StepFrame();
    EXPECT_TRUE(engine::NullAudioBackend::Installed()->played().empty());
    // Current() reports that there is no manager and does not create one, so SfxPlay has to handle
    // null.
    EXPECT_EQ(SoundManager::Current(), nullptr);
}

}  // namespace
