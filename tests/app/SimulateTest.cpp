// deepfold-cli simulate: its report counts exactly what `play --bot` of each attempt's own seed
// gives, the same whatever the number of jobs; bad arguments are refused in one line; the plot is
// a PNG wherever the path points, whatever the path says.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "app/cli/simulate/BalanceReport.h"
#include "tests/app/PlayFixture.h"

namespace {

class SimulateTest : public PlayFixture {
protected:
    Result Simulate(std::vector<std::string> words) { return RunCommand("simulate", std::move(words)); }

    // The report without its wall times, which alone may differ between runs.
    static Json WithoutWallTimes(Json report) {
        for (Json& stage : report["stages"])
            stage.erase("wallSeconds");
        return report;
    }
};

TEST_F(SimulateTest, EachAttemptIsThePlayOfItsOwnSeedAndTheReportCountsThem) {
    constexpr int kAttempts = 3;
    for (const char* player : {"bot", "tap-mines"}) {
        SCOPED_TRACE(player);
        const Result sim = Simulate({"--stages", "5-6", "--attempts", std::to_string(kAttempts), "--seed", "7", "--jobs",
                                     "1", "--player", player});
        ASSERT_EQ(sim.rc, 0) << sim.err;
        ASSERT_TRUE(sim.json.is_object()) << sim.out;
        EXPECT_EQ(sim.json["seed"], 7);
        ASSERT_EQ(sim.json["stages"].size(), 2u);
        for (int stage : {5, 6}) {
            SCOPED_TRACE("stage " + std::to_string(stage));
            const Json& s = sim.json["stages"][static_cast<std::size_t>(stage - 5)];
            int wins = 0, gems = 0, mines = 0, exploded = 0, points = 0;
            std::vector<int> stars(4, 0), scores, clicksLeft, turns;
            for (int i = 0; i < kAttempts; ++i) {
                // As --help says: seed x 10^9 + stage x 10^6 + attempt.
                const std::string seed = std::to_string(7'000'000'000ull + static_cast<unsigned long long>(stage) * 1'000'000 + i);
                const Result play = Play({"--stage", std::to_string(stage), "--bot", "--player", player, "--seed", seed});
                ASSERT_EQ(play.rc, 0) << play.err;
                const Json& r = play.json["result"];
                wins += r["success"].get<bool>() ? 1 : 0;
                ++stars[r["starCount"].get<std::size_t>()];
                scores.push_back(r["score"].get<int>());
                points += r["score"].get<int>();
                clicksLeft.push_back(play.json["remainClickCount"].get<int>());
                turns.push_back(play.json["turns"].get<int>());
                gems += r["findGem"].get<int>();
                mines += r["findMine"].get<int>();
                exploded += r["explodeMine"].get<int>();
            }
            EXPECT_EQ(s["stage"], stage);
            EXPECT_EQ(s["attempts"], kAttempts);
            EXPECT_EQ(s["wins"], wins);
            EXPECT_EQ(s["stars"], Json(stars));
            // Of three attempts the 10th percentile is the least, the 50th the middle one, the 90th the most.
            for (auto [name, values] : {std::pair{"score", scores}, {"clicksLeft", clicksLeft}, {"turns", turns}}) {
                std::sort(values.begin(), values.end());
                EXPECT_EQ(s[name], (Json{{"p10", values[0]}, {"p50", values[1]}, {"p90", values[2]}})) << name;
            }
            EXPECT_DOUBLE_EQ(s["scoreMean"].get<double>(), points / double(kAttempts));
            EXPECT_DOUBLE_EQ(s["findGem"].get<double>(), gems / double(kAttempts));
            EXPECT_DOUBLE_EQ(s["findMine"].get<double>(), mines / double(kAttempts));
            EXPECT_DOUBLE_EQ(s["explodeMine"].get<double>(), exploded / double(kAttempts));
            EXPECT_GT(s["gameSeconds"].get<double>(), 0);
            EXPECT_GT(s["wallSeconds"].get<double>(), 0);
        }
    }
}

TEST_F(SimulateTest, TheSameSeedGivesTheSameReportWhateverTheJobs) {
    const std::vector<std::string> words{"--stages", "1-3", "--attempts", "4", "--seed", "11"};
    std::vector<std::string> one = words, three = words;
    one.insert(one.end(), {"--jobs", "1"});
    three.insert(three.end(), {"--jobs", "3"});
    const Result a = Simulate(one);
    const Result b = Simulate(three);
    ASSERT_EQ(a.rc, 0) << a.err;
    ASSERT_EQ(b.rc, 0) << b.err;
    EXPECT_EQ(WithoutWallTimes(a.json).dump(), WithoutWallTimes(b.json).dump());
    // Another seed plays other attempts.
    one[5] = "12";
    EXPECT_NE(WithoutWallTimes(Simulate(one).json).dump(), WithoutWallTimes(a.json).dump());
}

// The tables of --data are loaded once and every attempt, on whichever job, plays on them.
TEST_F(SimulateTest, EveryAttemptPlaysOnTheTablesOfTheDataFolder) {
    const std::string data = FixtureData();
    const Result sim = Simulate({"--stages", "2-3", "--attempts", "2", "--seed", "5", "--jobs", "2", "--data", data});
    ASSERT_EQ(sim.rc, 0) << sim.err;
    ASSERT_EQ(sim.json["stages"].size(), 2u);
    for (int stage : {2, 3}) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        std::vector<int> scores, turns;
        for (int i = 0; i < 2; ++i) {
            const std::string seed = std::to_string(cli::BalanceReport::AttemptSeed(5, stage, i));
            const Result play = Play({"--stage", std::to_string(stage), "--bot", "--seed", seed, "--data", data});
            ASSERT_EQ(play.rc, 0) << play.err;
            scores.push_back(play.json["result"]["score"].get<int>());
            turns.push_back(play.json["turns"].get<int>());
        }
        const Json& s = sim.json["stages"][static_cast<std::size_t>(stage - 2)];
        // Of two attempts the 10th percentile is the lesser, the 90th the greater.
        EXPECT_EQ(s["score"]["p10"], std::min(scores[0], scores[1]));
        EXPECT_EQ(s["score"]["p90"], std::max(scores[0], scores[1]));
        EXPECT_EQ(s["turns"]["p10"], std::min(turns[0], turns[1]));
        EXPECT_EQ(s["turns"]["p90"], std::max(turns[0], turns[1]));
    }
}

TEST_F(SimulateTest, PercentilesAreByNearestRankAndStarsAddUpToTheAttempts) {
    std::vector<cli::StageAttempt::Outcome> outcomes(10);
    for (int i = 0; i < 10; ++i) {
        outcomes[static_cast<std::size_t>(i)].score = (i * 7) % 10 + 1;  // 1 to 10, shuffled
        outcomes[static_cast<std::size_t>(i)].stars = i % 4;
        outcomes[static_cast<std::size_t>(i)].success = i % 4 != 0;
    }
    const Json s = cli::BalanceReport::Stage(4, outcomes);
    EXPECT_EQ(s["score"], (Json{{"p10", 1}, {"p50", 5}, {"p90", 9}}));
    EXPECT_EQ(s["stars"], Json::array({3, 3, 2, 2}));
    EXPECT_EQ(s["wins"], 7);
    const Json one = cli::BalanceReport::Stage(4, {outcomes[3]});
    EXPECT_EQ(one["score"], (Json{{"p10", 2}, {"p50", 2}, {"p90", 2}}));
}

TEST_F(SimulateTest, BadArgumentsAreRefusedInOneLine) {
    const std::string missingFolder = TempPath("no/such/folder/report.json").string();
    const std::vector<std::vector<std::string>> cases = {
        {"--attempts", "5"},
        {"--stages", "1-2"},
        {"--stages", "3-1", "--attempts", "5"},
        {"--stages", "0-2", "--attempts", "5"},
        {"--stages", "1-", "--attempts", "5"},
        {"--stages", "x", "--attempts", "5"},
        {"--stages", "1", "--attempts", "0"},
        {"--stages", "1", "--attempts", "1000001"},
        {"--stages", "1", "--attempts", "5", "--jobs", "0"},
        {"--stages", "1", "--attempts", "5", "--seed", "-1"},
        {"--stages", "1", "--attempts", "5", "--player", "nobody"},
        {"--stages", "17-99", "--attempts", "5"},
        {"--stages", "1", "--attempts", "5", "--out", missingFolder},
        {"--stages", "1", "--attempts", "5", "--plot", missingFolder},
        {"--stages", "1", "--attempts", "5", "--bot"},
    };
    for (const auto& words : cases) {
        std::string joined;
        for (const auto& w : words)
            joined += w + " ";
        SCOPED_TRACE(joined);
        const Result r = Simulate(words);
        EXPECT_EQ(r.rc, 2);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

TEST_F(SimulateTest, ThePlotIsAPngAtThePathGivenWhateverItSays) {
    // Quotes and a gnuplot command in the name stay a name.
    const std::filesystem::path plot = TempPath("a\"; system(\"touch pwned\") #'.png");
    const Result r = Simulate({"--stages", "1-2", "--attempts", "2", "--jobs", "1", "--plot", plot.string(), "--out",
                               TempPath("report.json").string()});
    ASSERT_EQ(r.rc, 0) << r.err;
    std::ifstream in(plot, std::ios::binary);
    std::string head(8, '\0');
    in.read(head.data(), 8);
    EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists(TempPath("pwned")));
    std::ifstream report(TempPath("report.json"));
    EXPECT_TRUE(Json::parse(report, nullptr, false).is_object());
}

}  // namespace
