/*
 * Moves a fixed set of shortcuts along a snaking path. Init measures the view, builds the
 * shortcuts from stage 1 and jumps to the current stage; later scroll events recycle them from one
 * end to the other. The list stays in stage order, so only its front and back are checked.
 */
#include "game/SvShortcutManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "game/StageMapCanvas.h"
#include "game/StageShortcut.h"

float SvShortcutManager::ContentY() const { return content_ ? content_->transform().localPosition().y : 0; }

// Content shorter than the view gives 0 and cannot scroll; a height of 2000 in a view of 1200
// gives -800.
float SvShortcutManager::MinContentY() const {
    const float h = scrollView_ ? scrollView_->size.y : 0;
    return -std::max(0.0f, contentHeight_ - h);
}

// The columns lie at -1, 0 and 1 steps from the centre, and s mirrors odd rows. Stage 4 is row 1,
// column 0, so x is one step right, straight above stage 3.
engine::Vector3 SvShortcutManager::GetShortcutPos(int stage) const {
    const int r = (stage - 1) / 3;
    const int c = (stage - 1) % 3;
    const float s = r % 2 == 0 ? 1.0f : -1.0f;
    const float x = (scHV_.x + shortcutMargin_.x) * s * static_cast<float>(c - 1);
    const float y = shortcutOrgPosY_ + static_cast<float>(r) * (scHV_.y + shortcutMargin_.y);
    return {x, y, 0};
}

void SvShortcutManager::Init(int maxStage, int currentStage) {
    maxStage_ = maxStage;
    const float h = scrollView_ ? scrollView_->size.y : 0;
    const float y = scrollView_ ? scrollView_->transform().localPosition().y : 0;
    // y - h / 2 is the view's bottom edge, the content's origin. With a canvas of 1280 and a view
    // 1000 high at y 0, the edges are 1140 and -140.
    distContentToUiTop_ = canvasHeight_ / 2 - (y - h / 2);
    distContentToUiBottom_ = -canvasHeight_ / 2 - (y - h / 2);

    scHV_ = templateSize_;
    contentHeight_ = 2 * shortcutOrgPosY_ + (scHV_.y + shortcutMargin_.y) * static_cast<float>((maxStage - 1) / 3);
    if (scrollView_)
        scrollView_->contentHeight = contentHeight_;

    for (StageShortcut* sc : shortcutList_)
        sc->gameObject().Destroy();
    shortcutList_.clear();
    if (shortcutPref_ && content_) {
        for (int stage = 1; stage <= shortcutXCount_ * shortcutYCount_; ++stage) {
            engine::GameObject* go = engine::Instantiate(*shortcutPref_, content_);
            auto* sc = go->GetComponent<StageShortcut>();
            if (!sc)
                continue;
            sc->SetManager(this);
            sc->Init(stage);
            go->transform().SetLocalPosition(GetShortcutPos(stage));
            go->transform().SetLocalScale(engine::Vector3::One());
            shortcutList_.push_back(sc);
        }
    }
    MoveToCurrentStage(currentStage);
}

void SvShortcutManager::MoveToCurrentStage(int stage) {
    // Stage 7 is two rows up, so with 150 per row the content moves to -300, unless the clamp
    // stops it earlier.
    const float offset = (scHV_.y + shortcutMargin_.y) * static_cast<float>((stage - 1) / 3);
    float contentY = offset < 0 ? 0 : -offset;
    if (contentY < -contentHeight_)
        contentY = -contentHeight_;
    // The scroll view keeps its content in range, so the top row never drops below the view's top.
    contentY = std::clamp(contentY, MinContentY(), 0.0f);
    if (content_) {
        engine::Vector3 p = content_->transform().localPosition();
        p.y = contentY;
        content_->transform().SetLocalPosition(p);
    }
    prevPosY_ = contentY;  // the next scroll event compares with where the content now is
    // A jump can go either way, so both ends are checked.
    CheckTopLine(contentY);
    CheckBottomLine(contentY);
}

void SvShortcutManager::PlaceShortcut(StageShortcut* sc, int stage) {
    sc->Init(stage);
    sc->gameObject().transform().SetLocalPosition(GetShortcutPos(stage));
}

// Moves shortcuts that have passed the screen's top to the front of the list: with stages 4 to 27,
// the object of 27 becomes stage 3. The loop lets one long scroll move several, and stage 1 ends
// it.
void SvShortcutManager::CheckTopLine(float contentY) {
    while (!shortcutList_.empty()) {
        StageShortcut* first = shortcutList_.front();
        StageShortcut* last = shortcutList_.back();
        if (first->StageNumber() <= 1)
            return;
        if (last->transform().localPosition().y + contentY < distContentToUiTop_)
            return;  // still inside the view
        shortcutList_.pop_back();
        PlaceShortcut(last, first->StageNumber() - 1);
        shortcutList_.push_front(last);
    }
}

// The mirror case: with stages 1 to 24, the object of stage 1 becomes 25 once it is below the
// screen.
void SvShortcutManager::CheckBottomLine(float contentY) {
    while (!shortcutList_.empty()) {
        StageShortcut* first = shortcutList_.front();
        StageShortcut* last = shortcutList_.back();
        // At or past the last stage (a table shorter than the 24 shortcuts starts past it).
        if (last->StageNumber() >= maxStage_)
            return;
        if (distContentToUiBottom_ < first->transform().localPosition().y + contentY)
            return;
        shortcutList_.pop_front();
        PlaceShortcut(first, last->StageNumber() + 1);
        shortcutList_.push_back(first);
    }
}

void SvShortcutManager::OnValueChangedFromScrollRect() {
    const float y = ContentY();
    // A rising y carries shortcuts off the top and brings in lower stages.
    if (y > prevPosY_)
        CheckTopLine(y);
    else
        CheckBottomLine(y);
    prevPosY_ = y;
}

void SvShortcutManager::OnShortcutClick(int stageNum) {
    // Stored first, since the brief is initialised for the selected stage.
    GameManager::Instance()->SetSelectedStage(stageNum);
    if (canvas_)
        canvas_->OpenBriefWindow();
}
