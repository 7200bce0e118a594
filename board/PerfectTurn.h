// The clear-grade picture shown when a turn reaches Good, Great or Perfect.
#pragma once
#include <string>
#include <vector>

#include "board/MainBoard.h"
#include "engine/core/Component.h"
#include "engine/fx/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "stage/BannerWord.h"

class PerfectTurn : public engine::Component {
public:
    void SetImage(engine::Image* img) { img_ = img; }
    // Pictures indexed by CellClearGrade.
    void SetGradeSprites(std::vector<const engine::Sprite*> sprites) { cellClearGradeSprites_ = std::move(sprites); }
    // The grade's word over its picture, looks indexed by CellClearGrade.
    void SetGradeWords(BannerWord* word, std::vector<BannerWord::Look> looks) {
        word_ = word;
        gradeWords_ = std::move(looks);
    }
    void SetAnimationState(std::string state) { aniState_ = std::move(state); }

    void ShowFx(MainBoard::CellClearGrade ccg);

protected:
    void Start() override;

private:
    engine::Image* img_ = nullptr;  // hidden until used
    std::vector<const engine::Sprite*> cellClearGradeSprites_;
    BannerWord* word_ = nullptr;
    std::vector<BannerWord::Look> gradeWords_;
    engine::Animator* ani = nullptr;
    std::string aniState_ = "PerfectTurn";
};
