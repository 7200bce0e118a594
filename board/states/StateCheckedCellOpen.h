// The end of the stage: opens the marked cells through the switch, then decides won or lost.
#pragma once
#include "board/BaseState.h"
#include "board/MainBoard.h"

class MainBoard::StateCheckedCellOpen : public BaseState {
public:
    void Init(MainBoard* owner) override;
    void SsBegin() override;

    bool IsCheckedCellExist() const;
    // 0.5 s later: ScoreAddUp when the clear condition is met, else ResultCalc.
    void CheckStageClear();

    bool showClosing() const { return showClosing_; }
    void SetShowClosing(bool on) { showClosing_ = on; }

private:
    engine::Routine OpenCheckedCellsLater();
    engine::Routine CheckStageClearLater();

    bool showClosing_ = true;  // entering plays the stage-closing effect
};
