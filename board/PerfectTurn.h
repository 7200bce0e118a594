// The clear-grade picture shown when a turn reaches Good, Great or Perfect.
#pragma once
#include <string>
#include <vector>

#include "board/MainBoard.h"
#include "engine/core/Component.h"
#include "engine/fx/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

class PerfectTurn : public engine::Component {
public:
    void SetImage(engine::Image* img) { img_ = img; }
    // Pictures indexed by CellClearGrade.
    void SetGradeSprites(std::vector<const engine::Sprite*> sprites) { cellClearGradeSprites_ = std::move(sprites); }
    void SetAnimationState(std::string state) { aniState_ = std::move(state); }

    void ShowFx(MainBoard::CellClearGrade ccg);

protected:
    void Start() override;

private:
    engine::Image* img_ = nullptr;  // hidden until used
    std::vector<const engine::Sprite*> cellClearGradeSprites_;
    engine::Animator* ani = nullptr;
    std::string aniState_ = "PerfectTurn";
};
