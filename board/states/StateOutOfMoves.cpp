/*
 * Plays the out-of-moves effect on entry and, after a pause, opens the sale window for the current
 * level. If the canvas, the window or the stage data is missing, it reports a declined sale
 * itself, so the board still gets an answer.
 */
#include "board/states/StateOutOfMoves.h"

#include "board/StageInfo.h"
#include "engine/core/Waits.h"
#include "stage/ClickCountSaleWindow.h"
#include "stage/GameStageCanvas.h"

void MainBoard::StateOutOfMoves::Init(MainBoard* owner) {
    BaseState::Init(owner);
    SetState(StageState::OutOfMoves);
}

void MainBoard::StateOutOfMoves::SsBegin() { StartRoutine(OpenSaleWindow()); }

engine::Routine MainBoard::StateOutOfMoves::OpenSaleWindow() {
    MainBoard& b = *owner_;
    if (b.uiCanvas_)
        b.uiCanvas_->ShowFxOutOfMoves();
    co_await engine::WaitForSeconds(1.5);
    ClickCountSaleWindow* window = b.uiCanvas_ ? b.uiCanvas_->SaleWindow() : nullptr;
    if (window && b.stageInfo_)
        window->OpenWindow(b.stageInfo_->Level());
    else
        b.ClickCountSaleResult(false, 0);  // no window to answer: as if declined
}
