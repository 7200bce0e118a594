// Passing over the frames that have nothing to do changes nothing anyone sees: every shipped stage,
// played by the bot with several seeds and by a script that waits, holds and clicks, prints the
// same line byte for byte, its trace included, as when every frame runs.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/app/PlayFixture.h"

namespace {

class SkipIdentityTest : public PlayFixture {
protected:
    // The stage numbers of the shipped level table: its rows that begin with a number.
    static std::vector<std::string> ShippedStages() {
        std::ifstream table(Source("data/tables/LevelTbl.csv"));
        std::vector<std::string> stages;
        std::string line;
        while (std::getline(table, line))
            if (!line.empty() && line[0] >= '0' && line[0] <= '9')
                stages.push_back(line.substr(0, line.find(',')));
        return stages;
    }

    // The run as it is, and with every frame run, print the same and end the same.
    void ExpectTheSameEitherWay(const std::vector<std::string>& words) {
        std::vector<std::string> everyFrame = words;
        everyFrame.push_back("--every-frame");
        const Result passed = Play(words);
        const Result stepped = Play(everyFrame);
        EXPECT_FALSE(stepped.out.empty()) << stepped.err;
        EXPECT_EQ(passed.out, stepped.out);
        EXPECT_EQ(passed.err, stepped.err);
        EXPECT_EQ(passed.rc, stepped.rc);
    }
};

TEST_F(SkipIdentityTest, EveryShippedStageByTheBotPrintsTheSameWhenIdleFramesArePassedOver) {
    const std::vector<std::string> stages = ShippedStages();
    ASSERT_FALSE(stages.empty());
    EXPECT_EQ(stages.front(), "1");
    for (const std::string& stage : stages)
        for (const char* seed : {"1", "2", "3"}) {
            SCOPED_TRACE("stage " + stage + ", seed " + seed);
            ExpectTheSameEitherWay({"--stage", stage, "--bot", "--seed", seed});
            if (std::string(seed) == "1")
                ExpectTheSameEitherWay({"--stage", stage, "--bot", "--seed", seed, "--trace"});
        }
}

TEST_F(SkipIdentityTest, AScriptThatWaitsAndHoldsPrintsTheSameWhenIdleFramesArePassedOver) {
    const std::string script =
        WriteFile("waits.script", "wait 2.5\nclick 2 2\nhold 0 0\nwait 0.01\nclick 1 3\nwait 40\nclick 4 0\n");
    for (const char* stage : {"2", "6", "18"}) {
        SCOPED_TRACE(std::string("stage ") + stage);
        ExpectTheSameEitherWay({"--stage", stage, "--script", script, "--seed", "7", "--trace"});
    }
}

}  // namespace
