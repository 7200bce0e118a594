/*
 * Paints one map button from a stage number, the player's level and the saved records. Init stores
 * the number and the cleared flag first, because the label, star and arrow steps read them, and
 * applies the current-stage look last, because it overrides the lock and text colour. The same
 * button is re-used for other stages, so parts are switched off as well as on. A tap passes the
 * stage number to the manager, which opens the brief.
 */
#include "game/StageShortcut.h"

#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "game/ResourceManager.h"
#include "game/StageMapImageManager.h"
#include "game/SvShortcutManager.h"
#include "util/TextFormat.h"

namespace {

// Null without a resource manager; callers test for it and then leave the picture or colour as it
// was.
const StageMapImageManager* Images() {
    const ResourceManager* rm = ResourceManager::Instance();
    return rm ? rm->stageMapImageManager_ : nullptr;
}

int PlayerLevel() { return GameManager::Instance()->Player().Level(); }

}  // namespace

bool StageShortcut::IsCurrentStage() const { return stageNumber_ == PlayerLevel(); }

void StageShortcut::Init(int stageNum) {
    stageNumber_ = stageNum;
    // A level table shorter than the 24 shortcuts leaves the rest out of the map.
    const int last = GameManager::Instance()->LastStageNumber();
    // The level never passes the last stage, so that stage counts as cleared once it has a record;
    // otherwise the player's final clear would never show its stars.
    isClear_ = stageNum < PlayerLevel() ||
               (stageNum == last && GameManager::Instance()->GetStageResult(stageNum) != nullptr);
    // A hidden shortcut still gets its number, which the scrolling list reads to find its ends.
    gameObject().SetActive(stageNum >= 1 && stageNum <= last);

    const StageMapImageManager* images = Images();
    if (parts_.base && images)
        parts_.base->SetSprite(images->GetShortcutBase(isClear_));
    // Hidden on each re-label, because SetCurrentStage only turns the frame on.
    if (parts_.curStageBox)
        parts_.curStageBox->SetActive(false);
    InitStageNumber();
    InitStarCount();
    InitArrowDirection();
    SetCurrentStage(IsCurrentStage());
}

void StageShortcut::InitStageNumber() {
    if (parts_.stageText) {
        parts_.stageText->SetText(TextFormat::Format("{0}", stageNumber_));
        if (const StageMapImageManager* images = Images())
            parts_.stageText->SetColor(images->GetStageShortcutTextColor(isClear_));
    }
    if (parts_.stageLock)
        parts_.stageLock->SetActive(!isClear_);
}

void StageShortcut::InitStarCount() {
    if (!parts_.starCount)
        return;
    engine::GameObject& stars = parts_.starCount->gameObject();
    if (!isClear_) {
        stars.SetActive(false);
        return;
    }
    const StageSimpleInfo* rec = GameManager::Instance()->GetStageResult(stageNumber_);
    // A cleared stage without a record shows the zero-star picture.
    const int count = rec ? rec->starCount_ : 0;
    if (const StageMapImageManager* images = Images())
        parts_.starCount->SetSprite(images->GetStarCountImage(count));
    stars.SetActive(true);
}

void StageShortcut::InitArrowDirection() {
    if (!parts_.arrow)
        return;
    engine::GameObject& arrow = parts_.arrow->gameObject();
    if (stageNumber_ >= GameManager::Instance()->LastStageNumber()) {
        arrow.SetActive(false);
        return;
    }
    using AD = StageMapImageManager::ArrowDirection;
    AD ad = AD::AD_Up;
    engine::Vector3 at{0, arrowDistanceY_, 0};
    engine::Vector2 size{45, 25};
    // Every third stage ends a row and points up; the others follow the row's direction. Stage 2
    // is in row 0 and points right, stage 5 is in row (5 - 1) / 3 = 1 and points left, stage 6
    // points up.
    if (stageNumber_ % 3 != 0) {
        const bool evenRow = ((stageNumber_ - 1) / 3) % 2 == 0;
        ad = evenRow ? AD::AD_Right : AD::AD_Left;
        at = {evenRow ? arrowDistanceX_ : -arrowDistanceX_, 0, 0};
        size = {25, 45};
    }
    if (const StageMapImageManager* images = Images())
        parts_.arrow->SetSprite(images->GetArrowImage(ad));
    arrow.transform().SetLocalPosition(at);
    parts_.arrow->size = size;
    arrow.SetActive(true);
}

void StageShortcut::SetCurrentStage(bool curStage) {
    if (!curStage)
        return;
    if (parts_.curStageBox)
        parts_.curStageBox->SetActive(true);
    // A current stage that is not yet cleared has just been given its lock by InitStageNumber, yet
    // it can be played.
    if (parts_.stageLock)
        parts_.stageLock->SetActive(false);
    if (parts_.stageText)
        if (const StageMapImageManager* images = Images())
            parts_.stageText->SetColor(images->StageNumColorCurrent());
}

void StageShortcut::OnPointerClick(const engine::PointerEventData&) {
    // An equal level passes, so the current stage opens too; a locked one returns before the click
    // sound.
    if (PlayerLevel() < stageNumber_)
        return;
    if (manager_)
        manager_->OnShortcutClick(stageNumber_);
    if (parts_.buttonClickSound)
        parts_.buttonClickSound->Play();
}
