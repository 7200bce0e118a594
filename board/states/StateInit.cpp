/*
 * Sets up the selected stage on entry, from the level record to the goal window. StageInfo comes
 * first, as the size, drops, UI and recommendation settings are read from it, and InitStage runs
 * after those are in place. No change of state is asked for here, so this state stays current
 * until a request comes from elsewhere.
 */
#include "board/states/StateInit.h"

#include <memory>

#include "board/RecommendCell.h"
#include "board/StageInfo.h"
#include "board/states/StateDelete.h"
#include "game/GameManager.h"
#include "stage/GameStageCanvas.h"
#include "util/LogWrapper.h"

void MainBoard::StateInit::Init(MainBoard* owner) {
    BaseState::Init(owner);
    SetState(StageState::Init);
}

void MainBoard::StateInit::SsBegin() {
    MainBoard& b = *owner_;
    GameManager* gm = GameManager::Instance();
    if (!gm)
        return;
    gm->SetCurPlayerRec(std::nullopt);
    gm->SetStageTryCount(0);

    const int stage = gm->SelectedStage();
    const StageLevelData* sld = gm->GetStageLevelData(stage);
    // Made before the record is tested, so the previous stage's info is replaced even when there
    // is no record.
    b.stageInfo_ = std::make_unique<StageInfo>(sld);
    if (!sld) {
        // Without a level record there is no board to build; the stage stays here.
        LogWrapper::Instance().Logf(LogType::LT_Error, "StateInit.SsBegin() no level data stage:{0}", stage);
        return;
    }
    StageInfo& si = *b.stageInfo_;

    b.width_ = si.X();
    // The size must be set before InitGradeArray, which computes its thresholds from it.
    b.height_ = si.Y();
    if (StateDelete* del = b.DeleteState())
        del->InitGradeArray();

    b.itemDrop_ = gm->ItemDropTbl().GetItemDropData(si.DropItemId());
    if (b.itemDrop_)
        b.itemDrop_->ResetDropCount();

    if (b.uiCanvas_)
        b.uiCanvas_->InitUI(si);

    if (b.recommendCell_) {
        // A wait of 0 passes false as the first argument.
        const int wait = si.RecommendCellWaitTick();
        b.recommendCell_->Init(wait != 0, wait);
    }

    b.InitStage();

    if (b.uiCanvas_)
        b.uiCanvas_->ShowGoalWindow(si);
}
