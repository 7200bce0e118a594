// A writer killed at random moments never leaves a half-written store, and never loses a reported commit.
#include "engine/platform/SqlitePrefsStore.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>

#include "engine/core/Debug.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The default run; `make soak` asks for many more through DEEPFOLD_KILLS.
constexpr int kDefaultKills = 60;
constexpr auto kTimePerKill = std::chrono::milliseconds(330);

std::string Repeat(int generation, std::size_t size) {
    const std::string unit = std::to_string(generation) + "|";
    std::string out;
    out.reserve(size + unit.size());
    while (out.size() < size)
        out += unit;
    out.resize(size);
    return out;
}

// Every key of one generation carries its number; the large ones span many pages, so a commit
// that was only partly applied would show two numbers.
std::map<std::string, PrefValue> Generation(int g) {
    std::map<std::string, PrefValue> values{
        {"gen", g},
        {"genf", static_cast<float>(g)},
        {"big.0", Repeat(g, 100'000)},
        {"big.1", Repeat(g, 400'000)},
        {"big.2", Repeat(g, 1'000 + static_cast<std::size_t>(g % 7) * 3'000)},  // its size changes too
    };
    for (int i = 0; i < 8; ++i)
        values["small." + std::to_string(i)] = "g=" + std::to_string(g) + ";" + std::to_string(i);
    return values;
}

PrefsStore::Changes AsChanges(const std::map<std::string, PrefValue>& values) {
    PrefsStore::Changes changes;
    for (const auto& [k, v] : values)
        changes[k] = v;
    return changes;
}

// The child: continues from what the store holds, commits one generation after another and reports
// each one through the pipe once Commit has returned. Runs until it is killed.
[[noreturn]] void RunWriter(const fs::path& folder, int reportFd) {
    SqlitePrefsStore store(folder);
    const auto held = store.LoadAll();
    const auto it = held.find("gen");
    int g = (it != held.end() && std::holds_alternative<int>(it->second)) ? std::get<int>(it->second) : -1000;
    for (;;) {
        ++g;
        // Every fourth commit also clears the store first: the delete must be part of the same step.
        if (!store.Commit(AsChanges(Generation(g)), g % 4 == 0))
            _exit(3);
        if (write(reportFd, &g, sizeof g) != static_cast<ssize_t>(sizeof g))
            _exit(4);
    }
}

// The parent's end of the report pipe: the generations the writer says it has committed.
class Reports {
public:
    explicit Reports(int fd, int committed) : fd_(fd), last_(committed) {}
    int Last() const { return last_; }
    int Count() const { return count_; }
    Clock::time_point LastAt() const { return lastAt_; }

    // Reads until `until` holds or the deadline passes; false once the writer's end is closed.
    template <class Until>
    bool ReadUntil(Until until, Clock::time_point deadline) {
        while (!until()) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return true;
            pollfd p{fd_, POLLIN, 0};
            const int ready = poll(&p, 1, static_cast<int>(left.count()));
            if (ready <= 0)
                continue;
            char buf[4096];
            const ssize_t n = read(fd_, buf, sizeof buf);
            if (n <= 0)
                return false;
            pending_.append(buf, static_cast<std::size_t>(n));
            while (pending_.size() >= sizeof(int)) {
                std::memcpy(&last_, pending_.data(), sizeof(int));
                pending_.erase(0, sizeof(int));
                ++count_;
                lastAt_ = Clock::now();
            }
        }
        return true;
    }

private:
    int fd_;
    int last_;
    int count_ = 0;
    Clock::time_point lastAt_{};
    std::string pending_;
};

// The store holds every key of one generation and nothing else; gives that generation.
::testing::AssertionResult OneWholeGeneration(const std::map<std::string, PrefValue>& values, int& g) {
    const auto it = values.find("gen");
    if (it == values.end() || !std::holds_alternative<int>(it->second))
        return ::testing::AssertionFailure() << "no generation number among " << values.size() << " keys";
    g = std::get<int>(it->second);
    const auto expected = Generation(g);
    if (values.size() != expected.size())
        return ::testing::AssertionFailure() << "generation " << g << " has " << values.size() << " keys, not "
                                             << expected.size();
    for (const auto& [k, v] : expected) {
        const auto found = values.find(k);
        if (found == values.end())
            return ::testing::AssertionFailure() << "generation " << g << " lacks " << k;
        if (found->second != v)
            return ::testing::AssertionFailure() << "key " << k << " is not of generation " << g;
    }
    return ::testing::AssertionSuccess();
}

int Kills() {
    if (const char* s = std::getenv("DEEPFOLD_KILLS"); s && std::atoi(s) > 0)
        return std::atoi(s);
    return kDefaultKills;
}

unsigned RunSeed() {
    if (const char* s = std::getenv("DEEPFOLD_SEED"))
        return static_cast<unsigned>(std::strtoul(s, nullptr, 10));
    return std::random_device{}();
}

TEST(SqlitePrefsStoreCrashTest, AKilledWriterLeavesOneWholeGenerationThatNeverGoesBack) {
    const unsigned seed = RunSeed();
    std::printf("crash test seed %u (DEEPFOLD_SEED=%u repeats the kill delays)\n", seed, seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    testsupport::TempFolder dir("prefs-crash");
    ASSERT_FALSE(dir.Path().empty());
    {
        SqlitePrefsStore store(dir.Path());
        ASSERT_TRUE(store.Commit(AsChanges(Generation(0)), false));
    }

    int committed = 0;  // the newest generation known to be in the store
    int kills = 0, unreported = 0, roundsWithReports = 0;
    // How long one commit takes here, learnt as the writer runs; kills land anywhere within one.
    double commitUs = 20'000;
    std::uniform_int_distribution<int> reportsBeforeKill(0, 2);
    std::uniform_real_distribution<double> partOfCommit(0.0, 1.5);
    const int maxKills = Kills();
    const auto maxTime = kTimePerKill * maxKills;
    const auto start = Clock::now();
    while (kills < maxKills && Clock::now() - start < maxTime) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        std::fflush(nullptr);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunWriter(dir.Path(), fds[1]);
        }
        close(fds[1]);
        // Let it report a few commits (none: the kill falls in its start-up or first commit), then
        // kill it at a random point of the next one.
        Reports reports(fds[0], committed);
        const int want = reportsBeforeKill(random);
        const double part = partOfCommit(random);
        const auto giveUp = start + maxTime + std::chrono::seconds(10);
        Clock::time_point previous{};
        reports.ReadUntil(
            [&] {
                // Two reports read at once leave no gap to learn from: `previous` is still unset.
                if (reports.Count() >= 2 && previous != Clock::time_point{} && reports.LastAt() != previous)
                    commitUs = 0.8 * commitUs +
                               0.2 * std::chrono::duration<double, std::micro>(reports.LastAt() - previous).count();
                previous = reports.LastAt();
                return reports.Count() >= want;
            },
            giveUp);
        reports.ReadUntil([] { return false; }, Clock::now() + std::chrono::microseconds(
                                                                   static_cast<long>(part * commitUs)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        reports.ReadUntil([] { return false; }, giveUp);  // what it wrote before it died, up to the end
        close(fds[0]);
        ++kills;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself (status " << status << ") after kill " << kills;
        const int reported = reports.Last();
        roundsWithReports += reports.Count() > 0;

        DebugLogCapture log;
        SqlitePrefsStore store(dir.Path());
        ASSERT_TRUE(store.IsOpen()) << "after kill " << kills;
        ASSERT_FALSE(store.MovedAside()) << "after kill " << kills << ": " << log.Lines().front().text;
        int g = -1;
        ASSERT_TRUE(OneWholeGeneration(store.LoadAll(), g)) << "after kill " << kills;
        // At most the one commit that finished just before the kill can be missing from the reports.
        ASSERT_GE(g, reported) << "after kill " << kills << ": a reported commit was lost";
        ASSERT_LE(g, reported + 1) << "after kill " << kills;
        unreported += g == reported + 1;
        committed = g;
    }
    std::printf("%d kills, reached generation %d, %d kills between a commit and its report, %.0f us a commit\n",
                kills, committed, unreported, commitUs);
    // Every round in which the writer reported moved the store on by at least one generation.
    EXPECT_GE(committed, roundsWithReports);
    // A long run asked for by number must not end early on time without saying so.
    if (std::getenv("DEEPFOLD_KILLS")) {
        EXPECT_EQ(kills, maxKills) << "the time ran out first";
    }
}

}  // namespace
}  // namespace engine
