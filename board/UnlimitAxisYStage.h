// The endless layout: every new cell is drawn from the stage's gem and mine rates, with a cap on
// how long a run of empty cells may get.
#pragma once
#include <cstdint>

#include "board/StageTypeBase.h"
#include "engine/core/Random.h"

class UnlimitAxisYStage : public StageTypeBase {
public:
    static constexpr int rateRandomMax_ = 10000;

    UnlimitAxisYStage() = default;  // seeded from the engine's seed source
    explicit UnlimitAxisYStage(std::uint64_t seed) : rand_(seed) {}

    CellType GetCellType(int x, int& index) override;
    void Init(const StageLevelData& sld, const StageInitCells* sic) override;

    std::uint64_t Seed() const { return rand_.Seed(); }
    int EmptyCellCreateCount() const { return emptyCellCreateCount_; }

private:
    engine::Random rand_;
    int gemRate_ = 0;              // out of rateRandomMax_
    int mineRate_ = 0;
    int emptyCellMax_ = 0;         // X x level y: the longest run of empty draws
    int emptyCellCreateCount_ = 0; // empty draws since the last gem or mine, all columns together
};
