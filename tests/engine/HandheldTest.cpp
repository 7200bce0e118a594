/*
 * Checks that vibrations are counted per engine and passed to the platform callback. Without an
 * engine a call does nothing and the count reads 0, and a new engine starts from 0 whatever the
 * one before it counted.
 */
#include <gtest/gtest.h>

#include "tests/support/WithoutEngine.h"

#include "engine/core/HeadlessRunner.h"
#include "engine/platform/Handheld.h"

TEST(HandheldTest, CountsVibrationsPerEngineAndCallsThePlatform) {
    testsupport::WithoutEngine([] {
        engine::Handheld::Vibrate();  // no engine: nothing to count
        EXPECT_EQ(engine::Handheld::VibrateCount(), 0);
    });
    {
        engine::HeadlessRunner runner;
        int motor = 0;
        engine::Handheld::SetVibrator([&] { ++motor; });
        engine::Handheld::Vibrate();
        engine::Handheld::Vibrate();
        EXPECT_EQ(engine::Handheld::VibrateCount(), 2);
        EXPECT_EQ(motor, 2);
    }
    engine::HeadlessRunner runner;
    EXPECT_EQ(engine::Handheld::VibrateCount(), 0);
}
