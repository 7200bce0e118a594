// What a full local save costs a player: one PlayerPrefs::Save() of a stage-60 profile into the SQLite
// store, beside the floor under any durable save: writing the same bytes to a file and syncing it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SqlitePrefsStore.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using Profile = std::vector<std::pair<std::string, std::string>>;

constexpr int kLevel = 60;

// The keys of a full local save of a player at stage 60, in the shapes the game writes. Save number
// `n` changes the profile (gold) and the scores of one stage group, as finishing a stage does.
Profile MakeProfile(int n) {
    Profile p;
    p.emplace_back("saveddate", "2026-03-07 09:05:04");
    p.emplace_back("player", Json{{"level", kLevel},
                                  {"gold", 12'000 + n},
                                  {"removeads", false},
                                  {"rating", false},
                                  {"refusecount", 1},
                                  {"adscount", 3},
                                  {"adsregentime", 0}}
                                 .dump());
    Json items = Json::array();
    for (int id = 1; id <= 5; ++id)
        items.push_back({{"itemid", id}, {"itemcount", id * 2}});
    p.emplace_back("itemlist", items.dump());
    p.emplace_back("quest", Json{{"highscore", 98'765},
                                 {"accumscore", 2'345'678},
                                 {"accumfindgem", 4'321},
                                 {"accumfindmine", 1'234},
                                 {"accumexplodemine", 321}}
                                .dump());
    p.emplace_back("settings",
                   Json{{"language", 1}, {"sound", true}, {"music", true}, {"savedtime", 0}, {"icloudsave", true}}.dump());
    const int changedGroup = n % (kLevel / 10);
    for (int g = 0; g < kLevel / 10; ++g) {
        Json records = Json::array();
        for (int s = 10 * g + 1; s <= 10 * g + 10; ++s) {
            const int score = 1'000 + s * 37 + (g == changedGroup ? n : 0);
            records.push_back({{"stage", s}, {"score", score}, {"stars", 1 + s % 3}});
        }
        p.emplace_back("stagelist" + std::to_string(g), records.dump());
    }
    return p;
}

// Built before the clock runs: the measure is the save, not the JSON writer.
const std::vector<Profile>& Profiles() {
    static const std::vector<Profile> all = [] {
        std::vector<Profile> v;
        for (int n = 1; n <= 60; ++n)
            v.push_back(MakeProfile(n));
        return v;
    }();
    return all;
}

std::int64_t Bytes(const Profile& p) {
    std::int64_t total = 0;
    for (const auto& [k, v] : p)
        total += static_cast<std::int64_t>(k.size() + v.size());
    return total;
}

// A folder beside the working directory (the build folder: a real disk, unlike a memory /tmp).
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (fs::current_path() / "prefs_save_bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

void BM_PlayerPrefsSave(benchmark::State& state) {
    BenchFolder folder;
    engine::PlayerPrefs::UseStore(std::make_unique<engine::SqlitePrefsStore>(folder.Path()));
    const auto& profiles = Profiles();
    std::size_t n = 0;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        const Profile& profile = profiles[n++ % profiles.size()];
        for (const auto& [key, text] : profile)
            engine::PlayerPrefs::SetString(key, text);
        if (!engine::PlayerPrefs::Save()) {
            state.SkipWithError("the save failed");
            break;
        }
        bytes += Bytes(profile);
    }
    state.SetBytesProcessed(bytes);
    engine::PlayerPrefs::UseStore(std::make_unique<engine::MemoryPrefsStore>());
}
BENCHMARK(BM_PlayerPrefsSave)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

// The same bytes into one open file, rewritten in place and synced: no journal, no atomicity.
void BM_WriteAndFsync(benchmark::State& state) {
    BenchFolder folder;
    const fs::path file = folder.Path() / "save.bin";
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        state.SkipWithError("cannot create the file");
        return;
    }
    const auto& profiles = Profiles();
    std::size_t n = 0;
    std::int64_t bytes = 0;
    std::string buffer;
    for (auto _ : state) {
        const Profile& profile = profiles[n++ % profiles.size()];
        buffer.clear();
        for (const auto& [key, text] : profile) {
            buffer += key;
            buffer += text;
        }
        if (::pwrite(fd, buffer.data(), buffer.size(), 0) != static_cast<ssize_t>(buffer.size()) || ::fsync(fd) != 0) {
            state.SkipWithError("the write failed");
            break;
        }
        bytes += static_cast<std::int64_t>(buffer.size());
    }
    ::close(fd);
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_WriteAndFsync)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

// Prints the runs as usual and keeps each benchmark's median, for the ratio at the end.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.aggregate_name == "median")
                medians[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
    // The two are compared: their repetitions take turns, so a burst of other disk traffic falls on
    // both alike (a later flag on the command line still wins).
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    argc = count;
    argv = args.data();
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto save = reporter.medians.find("BM_PlayerPrefsSave");
    const auto floor = reporter.medians.find("BM_WriteAndFsync");
    if (save != reporter.medians.end() && floor != reporter.medians.end() && floor->second > 0)
        std::printf("PlayerPrefs::Save() / write+fsync, medians: %.2f\n", save->second / floor->second);
    benchmark::Shutdown();
    return 0;
}
