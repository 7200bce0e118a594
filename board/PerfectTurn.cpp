/*
 * Turns a clear grade into an index that picks both its picture and its word, then plays one
 * animation state shared by every grade. Start hides the image and ShowFx turns it back on.
 */
#include "board/PerfectTurn.h"

#include "engine/core/GameObject.h"

void PerfectTurn::Start() {
    if (img_)
        img_->gameObject().SetActive(false);
    ani = GetComponent<engine::Animator>();
}

void PerfectTurn::ShowFx(MainBoard::CellClearGrade ccg) {
    const int i = static_cast<int>(ccg);
    const engine::Sprite* sprite =
        i >= 0 && i < static_cast<int>(cellClearGradeSprites_.size()) ? cellClearGradeSprites_[static_cast<std::size_t>(i)] : nullptr;
    if (img_) {
        img_->gameObject().SetActive(true);
        if (sprite)
            img_->size = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
        img_->SetSprite(sprite);
    }
    if (word_ && i >= 0 && i < static_cast<int>(gradeWords_.size()))
        word_->Show(gradeWords_[static_cast<std::size_t>(i)]);
    // ShowFx can be called before Start has run, so the lookup is repeated here.
    if (!ani)
        ani = GetComponent<engine::Animator>();
    if (ani)
        ani->Play(aniState_);
}
