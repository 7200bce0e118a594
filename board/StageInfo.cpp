/*
 * Keeps the tallies of one stage attempt beside a copy of its level record. Setup picks the layout
 * that supplies the cells. Changes to the remaining clicks pass through ClampClicks, while the
 * counters of spent clicks keep the full amounts.
 */
#include "board/StageInfo.h"

#include "board/LimitAxisYStage.h"
#include "board/UnlimitAxisYStage.h"
#include "game/GameManager.h"

namespace {

const StageInitCells* StartCellsOf(const StageLevelData* sld) {
    if (!sld)
        return nullptr;
    GameManager* gm = GameManager::Instance();
    return gm ? gm->GetStageInitCells(sld->level) : nullptr;
}

}  // namespace

StageInfo::StageInfo(const StageLevelData* sld) { Setup(sld, StartCellsOf(sld)); }

StageInfo::StageInfo(const StageLevelData* sld, const StageInitCells* sic) { Setup(sld, sic); }

StageInfo::~StageInfo() = default;

void StageInfo::Setup(const StageLevelData* sld, const StageInitCells* sic) {
    getItems_.fill(0);
    useItems_.fill(0);
    // Without a record there is no layout either: the level getters give 0 and GetCellType gives
    // CT_EMPTY.
    if (!sld)
        return;
    levelData_ = *sld;
    if (sld->yMax != 0)
        stageTypeBase_ = std::make_unique<LimitAxisYStage>();
    else
        stageTypeBase_ = std::make_unique<UnlimitAxisYStage>();
    stageTypeBase_->Init(*sld, sic);
    remainClickCountInGame_ = sld->click;
    ClampClicks();
}

CellType StageInfo::GetCellType(int x, int& index) {
    if (!stageTypeBase_) {
        index = -1;
        return CellType::CT_EMPTY;
    }
    return stageTypeBase_->GetCellType(x, index);
}

int StageInfo::AddClickCount(int n) {
    // With 1 click left and n = 3, none remain, yet clickCount_ still grows by 3.
    remainClickCountInGame_ -= n;
    ClampClicks();
    clickCount_ += n;
    return clickCount_;
}

void StageInfo::AddClickCountByMine(int n) {
    // Kept apart from clickCount_; TotalClickCount adds the two.
    clickCountByMine_ += n;
    remainClickCountInGame_ -= n;
    ClampClicks();
}

void StageInfo::AddBonusClick(int n) {
    // This also raises MaxClick, which AddRemainClickCountInGame leaves unchanged.
    bonusClick_ += n;
    remainClickCountInGame_ += n;
    ClampClicks();
}

void StageInfo::AddRemainClickCountInGame(int v) {
    remainClickCountInGame_ += v;
    ClampClicks();
}

std::uint8_t StageInfo::Star() const {
    // Tested from the highest mark down, because a score that reaches it normally reaches the
    // lower ones too.
    if (curPoint_ >= S3Point())
        return 3;
    if (curPoint_ >= S2Point())
        return 2;
    if (curPoint_ >= S1Point())
        return 1;
    return 0;
}

bool StageInfo::CheckCompleteClearCondition() const {
    // A goal of 0 or less counts as met, so a stage without goals is complete from the start.
    const bool point = ClearPoint() <= 0 || curPoint_ >= ClearPoint();
    const bool gem = GoalGem() <= 0 || findGem_ >= GoalGem();
    const bool mine = GoalMine() <= 0 || findMine_ >= GoalMine();
    return point && gem && mine;
}

void StageInfo::ItemGetLog(ItemID id) {
    const int i = static_cast<int>(id);
    // Ids outside the array are dropped without a log entry.
    if (i >= 0 && i < static_cast<int>(getItems_.size()))
        ++getItems_[static_cast<std::size_t>(i)];
}

void StageInfo::ItemUseLog(ItemID id) {
    const int i = static_cast<int>(id);
    if (i >= 0 && i < static_cast<int>(useItems_.size()))
        ++useItems_[static_cast<std::size_t>(i)];
}
