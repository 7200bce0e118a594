// The pacing of a window's frames without vsync, on a clock the test moves itself, and when a
// renderer takes it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "RenderFixture.h"
#include "engine/sdl/FramePacer.h"
#include "engine/sdl/SdlSystem.h"
#include "engine/sdl/SdlWindow.h"

using engine::sdl::FramePacer;

namespace {

// Ticks of a microsecond; a sleep moves the clock by its milliseconds plus a late wake-up.
struct FakeTime {
    std::uint64_t now = 1'000'000;
    std::uint64_t oversleep = 0;
    std::vector<std::uint32_t> sleeps;

    FramePacer Pacer(int rate) {
        FramePacer::TimeSource time;
        time.now = [this] { return now; };
        time.ticksPerSecond = 1'000'000;
        time.sleep = [this](std::uint32_t ms) {
            sleeps.push_back(ms);
            now += ms * 1000ull + oversleep;
        };
        return FramePacer(rate, std::move(time));
    }
    // A frame of `work` microseconds, then the pacer's wait; returns when the next frame starts.
    std::uint64_t Frame(FramePacer& pacer, std::uint64_t work) {
        now += work;
        pacer.Wait();
        return now;
    }
};

}  // namespace

TEST(FramePacer, NextStartIsOnePeriodLaterOrAtOnceWhenThatHasPassed) {
    const struct {
        std::uint64_t start, now, expected;
    } cases[] = {{1000, 1005, 1016}, {1000, 1015, 1016}, {1000, 1016, 1016}, {1000, 1017, 1017}, {1000, 1100, 1100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << " now " << c.now);
        EXPECT_EQ(FramePacer::NextStart(c.start, c.now, 16), c.expected);
    }
}

TEST(FramePacer, QuickFramesStartOnePeriodApartAtTheDisplayRate) {
    for (const int rate : {60, 144}) {
        SCOPED_TRACE(rate);
        FakeTime t;
        t.oversleep = 300;  // sleeps wake late; the schedule does not drift for it
        FramePacer pacer = t.Pacer(rate);
        EXPECT_EQ(pacer.period(), 1'000'000u / rate);
        const std::uint64_t first = t.Frame(pacer, 2000);
        std::uint64_t last = first;
        for (int i = 1; i <= rate; ++i) {
            const std::uint64_t start = t.Frame(pacer, 3000);
            EXPECT_GE(start - last, pacer.period() - 1000) << "frame " << i;
            EXPECT_LE(start - last, pacer.period() + 1000) << "frame " << i;
            last = start;
        }
        // A second of frames takes a second, give or take one late wake-up.
        EXPECT_GE(last - first, rate * pacer.period());
        EXPECT_LE(last - first, rate * pacer.period() + 1300);
        EXPECT_FALSE(t.sleeps.empty());
    }
}

TEST(FramePacer, ALongFrameIsFollowedByOneAtOnceAndThenAFullPeriodWithoutABurst) {
    FakeTime t;
    FramePacer pacer = t.Pacer(60);
    t.Frame(pacer, 1000);
    t.Frame(pacer, 1000);
    const std::size_t sleeps = t.sleeps.size();
    const std::uint64_t beforeLong = t.now;
    const std::uint64_t afterLong = t.Frame(pacer, 50'000);  // three periods' work
    EXPECT_EQ(afterLong, beforeLong + 50'000) << "no wait after an overrun";
    EXPECT_EQ(t.sleeps.size(), sleeps);
    // The frames after it keep a period apart instead of catching up on the missed ones (give or
    // take the millisecond of a sleep).
    std::uint64_t last = afterLong;
    for (int i = 0; i < 3; ++i) {
        const std::uint64_t start = t.Frame(pacer, 1000);
        EXPECT_GE(start - last, pacer.period() - 1000) << "frame " << i;
        EXPECT_LE(start - last, pacer.period() + 1000) << "frame " << i;
        last = start;
    }
    EXPECT_GE(last - afterLong, 3 * pacer.period());
}

TEST(FramePacer, AnUnknownOrNonsenseRateCountsAsSixtyHertz) {
    const struct {
        int reported, used;
    } cases[] = {{0, 60}, {-1, 60}, {5, 60}, {100000, 60}, {30, 30}, {60, 60}, {75, 75}, {240, 240}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reported);
        EXPECT_EQ(FramePacer::RateOrDefault(c.reported), c.used);
    }
    FakeTime t;
    EXPECT_EQ(t.Pacer(0).period(), 1'000'000u / 60);
}

TEST_F(RenderTest, ASoftwareWindowIsPacedToTheDisplayAndAnOffscreenPictureNever) {
    Target(90, 160);
    renderer_->PaceToDisplay();
    EXPECT_FALSE(renderer_->paced()) << "off-screen frames are not shown";

    engine::sdl::SdlSystem sdl;
    ASSERT_TRUE(sdl.ok()) << sdl.error();
    std::string err;
    auto window = engine::sdl::SdlWindow::Open("pacing test", 270, 480, err);
    ASSERT_NE(window, nullptr) << err;
    renderer_ = engine::sdl::SdlRenderer::ForWindow(*window, pack_, true, err);
    ASSERT_NE(renderer_, nullptr) << err;
    EXPECT_FALSE(renderer_->vsynced()) << "a software present does not wait for the display";
    EXPECT_FALSE(renderer_->paced()) << "only when asked";
    renderer_->PaceToDisplay();
    EXPECT_TRUE(renderer_->paced());
    renderer_.reset();
}
