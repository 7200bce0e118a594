// Two games on two threads at once, each on its own engine with its own data folder, profile and
// seed, print exactly what each prints when it runs alone: nothing of one engine reaches the other.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/PlayFixture.h"

namespace {

class ParallelPlayTest : public PlayFixture {
protected:
    // A fresh profile folder of that name, emptied if a run before left one.
    std::string FreshProfile(const std::string& name) {
        const std::filesystem::path p = TempPath(name);
        std::filesystem::remove_all(p);
        std::filesystem::create_directories(p);
        return p.string();
    }
};

TEST_F(ParallelPlayTest, TwoSessionsOnTwoThreadsPrintWhatEachPrintsAlone) {
    // Different stages, seeds, data folders and profiles; both with a trace, so every log line of
    // each engine is compared too.
    const auto runA = [&] {
        return std::vector<std::string>{"--stage", "3", "--bot", "--seed", "5", "--trace", "--profile",
                                        FreshProfile("a")};
    };
    const auto runB = [&] {
        return std::vector<std::string>{"--stage", "2", "--bot", "--seed", "11", "--trace", "--data", FixtureData(),
                                        "--profile", FreshProfile("b")};
    };
    const Result aloneA = Play(runA());
    const Result aloneB = Play(runB());
    ASSERT_EQ(aloneA.rc, 0) << aloneA.err;
    ASSERT_EQ(aloneB.rc, 0) << aloneB.err;
    ASSERT_NE(aloneA.out, aloneB.out);

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::vector<std::string> wordsA = runA(), wordsB = runB();
        Result a, b;
        std::thread ta([&] { a = Play(wordsA); });
        std::thread tb([&] { b = Play(wordsB); });
        ta.join();
        tb.join();
        EXPECT_EQ(a.rc, aloneA.rc);
        EXPECT_EQ(a.out, aloneA.out);
        EXPECT_EQ(a.err, aloneA.err);
        EXPECT_EQ(b.rc, aloneB.rc);
        EXPECT_EQ(b.out, aloneB.out);
        EXPECT_EQ(b.err, aloneB.err);
    }
}

}  // namespace
