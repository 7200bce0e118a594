/*
 * Checks the handover of a call from one thread to the thread that polls for it. Handle stores a
 * sender and a value, and Check runs the callback with the latest stored pair, so earlier unread
 * calls are overwritten. CheckRoutine polls the living callbacks of one argument type at an
 * interval.
 */
#include "util/ThreadCallback.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Time.h"

namespace {

struct Delivery {
    const void* sender;
    int args;
};

}  // namespace

class ThreadCallbackTest : public ::testing::Test {
protected:
    std::vector<Delivery> delivered;
    ThreadCallback<int> callback{[this](const void* sender, const int& args) { delivered.push_back({sender, args}); }};
    // The values are equal on purpose; senders are told apart by address alone.
    const int senderA = 0, senderB = 0;
};

TEST_F(ThreadCallbackTest, CheckWithoutAPendingCallDoesNothing) {
    callback.Check();
    // A null sender leaves nothing pending, so the 5 is never delivered.
    callback.Handle(nullptr, 5);
    callback.Check();
    EXPECT_TRUE(delivered.empty());
}

TEST_F(ThreadCallbackTest, OnlyTheLastCallBeforeACheckIsDeliveredAndOnlyOnce) {
    callback.Handle(&senderA, 1);
    callback.Handle(&senderB, 2);
    callback.Check();
    callback.Check();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].sender, &senderB);
    EXPECT_EQ(delivered[0].args, 2);
}

TEST_F(ThreadCallbackTest, CallsFromAnotherThreadAreEachDeliveredAtMostOnceAndTheLastOneSurely) {
    constexpr int kCalls = 20000;
    std::atomic<bool> done = false;
    std::thread producer([&] {
        for (int i = 1; i <= kCalls; ++i)
            callback.Handle(&senderA, i);
        done = true;
    });
    while (!done)
        callback.Check();
    producer.join();
    // The loop may stop with the last call still pending, so one check after the join picks it up.
    callback.Check();

    ASSERT_FALSE(delivered.empty());
    EXPECT_EQ(delivered.back().args, kCalls);
    // Gaps are fine, since calls may be overwritten between checks, but the values must strictly
    // rise.
    for (std::size_t i = 1; i < delivered.size(); ++i)
        ASSERT_LT(delivered[i - 1].args, delivered[i].args) << "a call was delivered twice or out of order";
}

class Host : public engine::Component {};

TEST(ThreadCallbackRoutineTest, ChecksLivingCallbacksInOrderOnUnscaledTime) {
    engine::HeadlessRunner runner;
    std::vector<int> seen;
    const int sender = 0;
    auto first = std::make_unique<ThreadCallback<int>>([&](const void*, const int& v) { seen.push_back(v); });
    ThreadCallback<int> second([&](const void*, const int& v) { seen.push_back(v); });
    auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
    host->StartRoutine(ThreadCallback<int>::CheckRoutine(0.5));

    engine::Time::SetTimeScale(0);
    // Handled in reverse order, so the result {1, 2} must come from construction order.
    second.Handle(&sender, 2);
    first->Handle(&sender, 1);
    runner.RunFor(0.45);
    EXPECT_TRUE(seen.empty());
    runner.RunFor(0.05);
    EXPECT_EQ(seen, (std::vector<int>{1, 2})) << "in construction order, though the game is paused";

    first->Handle(&sender, 3);
    // Destroying the callback discards its pending 3.
    first.reset();
    second.Handle(&sender, 4);
    runner.RunFor(0.5);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 4})) << "a destroyed callback is skipped";
}
