// The running record of one stage attempt: the level it plays, its layout, clicks, finds, score,
// turns and items.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "board/StageTypeBase.h"
#include "tables/GameTypes.h"
#include "tables/StageInitCells.h"
#include "tables/StageLevelData.h"

class StageInfo {
public:
    // Without a level record only the item logs exist; the start cells come from the game manager.
    explicit StageInfo(const StageLevelData* sld);
    // The same with the start cells given (tools and tests).
    StageInfo(const StageLevelData* sld, const StageInitCells* sic);
    ~StageInfo();
    StageInfo(const StageInfo&) = delete;
    StageInfo& operator=(const StageInfo&) = delete;

    // Level values; 0 without a level record.
    int Level() const { return Lv(&StageLevelData::level); }
    int X() const { return Lv(&StageLevelData::x); }
    int Y() const { return stageTypeBase_ ? stageTypeBase_->CellY() : 0; }
    int GoalGem() const { return Lv(&StageLevelData::gem); }
    int GemRate() const { return Lv(&StageLevelData::gemRate); }
    int GoalMine() const { return Lv(&StageLevelData::mine); }
    int MineRate() const { return Lv(&StageLevelData::mineRate); }
    int MineDamage() const { return Lv(&StageLevelData::mineDamage); }
    int BadCheckDamage() const { return Lv(&StageLevelData::badCheckDamage); }
    int StageRewordId() const { return Lv(&StageLevelData::rewardId); }
    int DropItemId() const { return Lv(&StageLevelData::dropItemId); }
    int RecommendCellWaitTick() const { return Lv(&StageLevelData::recommendWaitTick); }
    int ClearPoint() const { return Lv(&StageLevelData::point); }
    int S1Point() const { return Lv(&StageLevelData::star1p); }
    int S2Point() const { return Lv(&StageLevelData::star2p); }
    int S3Point() const { return Lv(&StageLevelData::star3p); }
    int StartOpenCells() const { return Lv(&StageLevelData::startOpenCells); }
    const StageLevelData* LevelData() const { return levelData_ ? &*levelData_ : nullptr; }
    StageTypeBase* Layout() const { return stageTypeBase_.get(); }

    // The layout's next cell of column x (index -1 without a layout).
    CellType GetCellType(int x, int& index);

    int FindGem() const { return findGem_; }
    void AddFindGem(int n) { findGem_ += n; }
    int FindMine() const { return findMine_; }
    void AddFindMine(int n) { findMine_ += n; }
    int ExplodeMine() const { return explodeMine_; }
    // An exploded mine is also a found one.
    void AddExplodeMine(int n) {
        explodeMine_ += n;
        findMine_ += n;
    }

    // Clicks left never go below 0.
    int RemainClickCount() const { return remainClickCountInGame_; }
    int ClickCount() const { return clickCount_; }
    int AddClickCount(int n);
    void AddClickCountByMine(int n);
    void AddBonusClick(int n);
    void AddRemainClickCountInGame(int v);
    int MaxClick() const { return Lv(&StageLevelData::click) + bonusClick_; }
    int BonusClick() const { return bonusClick_; }
    int ClickCountByMine() const { return clickCountByMine_; }
    int TotalClickCount() const { return clickCount_ + clickCountByMine_; }
    std::uint8_t BuyClicksTime() const { return buyClicksTime_; }
    void SetBuyClicksTime(std::uint8_t v) { buyClicksTime_ = v; }

    int Point() const { return curPoint_; }
    int AddPoint(int p) { return curPoint_ += p; }
    // 3, 2, 1 or 0 by the star thresholds.
    std::uint8_t Star() const;
    // Every goal above 0 is met.
    bool CheckCompleteClearCondition() const;

    int StartTime() const { return startTime_; }
    void SetStartTime(int t) { startTime_ = t; }
    int EndTime() const { return endTime_; }
    void SetEndTime(int t) { endTime_ = t; }
    int Turns() const { return turns_; }
    void AddTurn() { ++turns_; }

    void ItemGetLog(ItemID id);
    void ItemUseLog(ItemID id);
    const std::array<int, 6>& GetItems() const { return getItems_; }
    const std::array<int, 6>& UseItems() const { return useItems_; }

private:
    void Setup(const StageLevelData* sld, const StageInitCells* sic);
    int Lv(int StageLevelData::*field) const { return levelData_ ? (*levelData_).*field : 0; }
    void ClampClicks() {
        if (remainClickCountInGame_ < 0)
            remainClickCountInGame_ = 0;
    }

    std::optional<StageLevelData> levelData_;
    std::unique_ptr<StageTypeBase> stageTypeBase_;
    int findGem_ = 0;
    int findMine_ = 0;     // exploded ones included
    int explodeMine_ = 0;
    int remainClickCountInGame_ = 0;  // >= 0
    int bonusClick_ = 0;
    int clickCount_ = 0;
    int clickCountByMine_ = 0;
    std::uint8_t buyClicksTime_ = 0;  // wraps from 255 to 0
    int curPoint_ = 0;
    int startTime_ = 0;
    int endTime_ = 0;
    int turns_ = 0;
    std::array<int, 6> getItems_{};  // index = ItemID
    std::array<int, 6> useItems_{};
};
