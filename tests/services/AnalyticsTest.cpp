/*
 * Checks how analytics events reach the installed sink: the recording one drops its oldest entries
 * once full, and a replacement takes events until a null sink brings back an empty recorder.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"

namespace {

using AnalyticsTest = fennel_test::ServicesTest;

class CountingSink final : public engine::Analytics::Sink {
public:
    explicit CountingSink(int& count) : count_(count) {}
    void Record(const engine::Analytics::Event&) override { ++count_; }

private:
    int& count_;
};

}  // namespace

TEST_F(AnalyticsTest, TheRecordingSinkKeepsTheLatestEventsInOrder) {
    using engine::Analytics;
    // Two more than fit, so the events numbered 0 and 1 are pushed out and the list runs from 2 to
    // total - 1.
    const std::size_t total = Analytics::RecordingSink::kMaxEvents + 2;
    for (std::size_t i = 0; i < total; ++i)
        Analytics::CustomEvent("e", {{"i", static_cast<std::int64_t>(i)}});
    const auto events = Recorded();
    ASSERT_EQ(events.size(), Analytics::RecordingSink::kMaxEvents);
    EXPECT_EQ(events.front().params, (Analytics::Params{{"i", std::int64_t{2}}})) << "the two oldest went";
    EXPECT_EQ(events.back().params, (Analytics::Params{{"i", static_cast<std::int64_t>(total - 1)}}));
    EXPECT_EQ(events.back().channel, "engine");
}

TEST_F(AnalyticsTest, AnotherSinkTakesTheEventsUntilTheRecordingOneIsPutBack) {
    using engine::Analytics;
    int count = 0;
    // The sink is moved away here, so the test keeps just the integer it counts into, which has to
    // outlive the sink.
    Analytics::SetSink(std::make_unique<CountingSink>(count));
    EXPECT_EQ(Analytics::Recording(), nullptr);
    Analytics::Report("firebase", "e");
    EXPECT_EQ(count, 1);
    Analytics::SetSink(nullptr);
    ASSERT_NE(Analytics::Recording(), nullptr);
    EXPECT_TRUE(Recorded().empty());
}
