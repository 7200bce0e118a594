// Start-up cost of the tables: loading all fourteen shipped tables, beside only reading their bytes.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/platform/Resources.h"
#include "tables/TableManager.h"
#include "util/LogWrapper.h"

namespace {

constexpr const char* kTables[] = {"LanguageTbl", "TextTbl", "ItemDropTbl", "RewardTbl", "LevelTbl",
                                   "BriefingTbl", "BlockerTbl", "StageBlockerTbl", "StageInitCellTbl",
                                   "StageTutorialTbl", "ShopTbl", "ClickCountSaleTbl", "StageShopTbl", "QuestTbl"};

// The shipped data, with both logs silenced so the measure is the loading itself.
struct Silenced {
    Silenced() {
        engine::Resources::SetDataFolder(DEEPFOLD_SOURCE_DIR "/data");
        LogWrapper::Instance().SetExtLogFunc([](const std::string&) {});
        previous_ = engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
    }
    ~Silenced() {
        engine::Debug::SetSink(std::move(previous_));
        LogWrapper::Instance().SetExtLogFunc(nullptr);
    }
    engine::Debug::Sink previous_;
};

std::int64_t ShippedBytes() {
    std::int64_t total = 0;
    for (const char* name : kTables)
        total += static_cast<std::int64_t>(engine::Resources::LoadText(name).value_or("").size());
    return total;
}

void BM_LoadAllTables(benchmark::State& state) {
    Silenced silenced;
    for (auto _ : state) {
        TableManager tm;
        tm.LoadingTables();
        benchmark::DoNotOptimize(tm.StageLevelTbl().LastLevel());
    }
    state.SetBytesProcessed(state.iterations() * ShippedBytes());
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMicrosecond);

// The floor under the loading: finding and reading the same fourteen files.
void BM_ReadTableBytesOnly(benchmark::State& state) {
    Silenced silenced;
    for (auto _ : state) {
        std::size_t total = 0;
        for (const char* name : kTables)
            total += engine::Resources::LoadText(name).value_or("").size();
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * ShippedBytes());
}
BENCHMARK(BM_ReadTableBytesOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
