/*
 * Runs a stage's tutorial step by step and decides which player inputs may take effect meanwhile.
 * Init loads the steps and settles whether they run at all; EnterStep moves to the next one, and
 * the ShowStep routine lays out its dimming, hole, finger, texts and buttons. An InputEvent
 * returns true to let the input through. An accepted input either enters the next step at once or
 * hides the overlay, which leaves the next step to a later EnterStep.
 */
#include "stage/TutorialUiManager.h"

#include <algorithm>
#include <cassert>

#include "board/MainBoard.h"
#include "board/StageInfo.h"
#include "engine/core/Waits.h"
#include "engine/input/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "stage/BoardCamera.h"
#include "stage/GameStageCanvas.h"
#include "stage/GameStageItemManager.h"
#include "stage/ScreenEdgeAnchor.h"
#include "stage/TutorialInputClickCell.h"
#include "stage/TutorialInputDragCell.h"
#include "stage/TutorialInputNextButton.h"
#include "stage/TutorialInputUseItem.h"
#include "tables/StageTutorials.h"
#include "tables/UiTranslator.h"
#include "util/LogWrapper.h"
#include "util/TextFormat.h"

namespace {

using HL = TutorialData::HighLightType;
using Mask = TutorialData::HighLightMaskType;
using NSE = TutorialData::NextStepEvent;

// Changes x and y only, so the object keeps its local z.
void Place(engine::GameObject& go, engine::Vector2 at) {
    engine::Vector3 p = go.transform().localPosition();
    p.x = at.x;
    p.y = at.y;
    go.transform().SetLocalPosition(p);
}

void Place(engine::Image& img, engine::Vector2 at, engine::Vector2 size) {
    Place(img.gameObject(), at);
    // A hole reaching past the screen's edge leaves nothing to dim on that side.
    img.size = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
}

}  // namespace

// Comes before Init, which may already hide the overlay. Each call adds another listener to both
// buttons, so wire a set of parts once.
void TutorialUiManager::SetParts(const Parts& parts) {
    assert(parts.overlay && parts.top && parts.bottom && parts.left && parts.right && parts.mask &&
           "the tutorial overlay needs its panels and mask");
    assert(parts.caption && parts.textBack && parts.text && parts.textTranslator && parts.nextButton &&
           parts.countdown && parts.finger && parts.subMarker && parts.skipButton &&
           "the tutorial overlay needs all its pieces");
    parts_ = parts;
    parts_.nextButton->AddListener([this] { OnClickNextButton(); });
    parts_.skipButton->AddListener([this] { OnClickSkipButton(); });
}

// Leaves the tutorial active only when the level has steps and the player's items cover them. It
// shows nothing itself: the first EnterStep does.
void TutorialUiManager::Init(MainBoard* mb, GameStageCanvas* canvas) {
    assert(mb && mb->stageInfo() && canvas && "the tutorial starts with the stage record");
    mainBoard_ = mb;
    uiCanvas_ = canvas;
    // With a reference height of 1280 and 1500 units shown, 640 + 110 gives 750.
    halfUiHeight_ = engine::Canvas::referenceHeight / 2 + ScreenEdgeAnchor::ExtraHalfHeight();
    // A wider screen shows more canvas at the sides: the cover reaches them too.
    const float shownWidth = engine::Camera::MainPixelSize().x / engine::Canvas::ScaleFactor();
    // With a reference width of 720, a view 960 units wide gives 480 and a narrower one stays at
    // 360.
    halfUiWidth_ = std::max(engine::Canvas::referenceWidth, shownWidth) / 2;
    active_ = false;
    curTutorialData_ = nullptr;

    const GameManager& gm = *GameManager::Instance();
    const int level = mb->stageInfo()->Level();
    tutorials_ = gm.GetStageTutorials(level);
    if (!tutorials_) {
        Hide();
        return;
    }
    // An item is taught where the player first gets it, usually before earning it: until the
    // stage is won, the tutorial hands over what its steps use. A won stage teaches only with the
    // player's own items, so replays give nothing away.
    if (!gm.GetStageResult(level))
        GiveRequiredItems();
    // Checked after the gift, and on won stages without one: a single item still short keeps the
    // tutorial off.
    for (const ItemData& need : tutorials_->GetRequireItemList())
        if (Shortfall(need) > 0) {
            Hide();
            return;
        }
    active_ = true;
}

// Units still missing: a need of 3 gives 2 with 1 owned and 0 with 5 owned. A free skill gives 1
// when absent and 0 when owned, whatever its count.
int TutorialUiManager::Shortfall(const ItemData& need) {
    const auto& owned = GameManager::Instance()->PlayerItemList();
    const auto it = std::ranges::find(owned, need.itemId_, &ItemData::itemId_);
    // The two free skills only need to be owned.
    const bool skill = need.itemId_ == ItemID::Item_ID_Check || need.itemId_ == ItemID::Item_ID_Explode;
    if (it == owned.end())
        return skill ? 1 : need.count_;
    return skill ? 0 : std::max(0, need.count_ - it->count_);
}

void TutorialUiManager::GiveRequiredItems() {
    // Adds just the difference, so a player with 1 of 3 needed units gets 2.
    for (const ItemData& need : tutorials_->GetRequireItemList())
        if (const int missing = Shortfall(need); missing > 0) {
            uiCanvas_->ItemManager()->AddItem({need.itemId_, missing});
            LogWrapper::Instance().Logf(LogType::LT_Info, "TutorialUiManager gives item {0} x{1}",
                                        static_cast<int>(need.itemId_), missing);
        }
}

bool TutorialUiManager::IsShown() const { return Filtering() && parts_.overlay->activeSelf(); }

void TutorialUiManager::Show() { parts_.overlay->SetActive(true); }

// Switches off the overlay alone. The step and active_ stay, so EnterStep can carry on from here;
// ending the tutorial takes Final.
void TutorialUiManager::Hide() { parts_.overlay->SetActive(false); }

// Stops both routines before hiding, so that neither a waiting ShowStep nor a countdown acts after
// the end. It leaves finished_ alone: EnterStep sets it when the steps run out, and a skip does
// not.
void TutorialUiManager::Final() {
    StopRoutine(stepRoutine_);
    StopRoutine(countdown_);
    active_ = false;
    curTutorialData_ = nullptr;
    Hide();
}

void TutorialUiManager::EnterStep() {
    if (!active_)
        return;
    // stepCount_ is the index of the next step. With 3 steps the entries at 0, 1 and 2 show one
    // each, and the entry at 3 finishes.
    if (stepCount_ >= tutorials_->Count()) {
        Final();
        finished_ = true;
        LogWrapper::Instance().Logging(LogType::LT_Info, "TutorialUiManager finished");
        return;
    }
    curTutorialData_ = tutorials_->GetTutorialDataByIndex(stepCount_);
    // Raised before the log line, which therefore counts from 1; the current step's index is
    // stepCount_ - 1 from here on.
    ++stepCount_;
    LogWrapper::Instance().Logf(LogType::LT_Info, "TutorialUiManager step {0} of {1}", stepCount_,
                                tutorials_->Count());
    SetupStep();
}

// Wipes the last step and dims the whole screen at once; the new step's pieces follow from the
// routine after the cover time.
void TutorialUiManager::SetupStep() {
    Clear();
    LayoutHighlight(HL::HL_None, Mask::HLMT_None);
    Show();
    // If a step is entered during the cover time of the one before, the older routine must not lay
    // out its pieces over the new ones.
    StopRoutine(stepRoutine_);
    stepRoutine_ = StartRoutine(ShowStep(*curTutorialData_));
}

// td is held by reference across the wait, so the step's record must stay alive while the routine
// runs. The order below matters: FocusItem may replace the hole placed first, and ArrangeCaption
// comes last because it reads the hole and the finger.
engine::Routine TutorialUiManager::ShowStep(const TutorialData& td) {
    // A moment of plain dimming, so that the player notices the step change.
    co_await engine::WaitForSeconds(kCoverSeconds);
    LayoutHighlight(td.highLightType_, td.roundMask_);
    if (td.highLightType_ == HL::HL_Quad)
        PlaceHole({td.focusPos_.x, td.focusPos_.y}, {td.highLightSize_.x, td.highLightSize_.y}, td.roundMask_);
    PlaceFinger(td);
    ShowText(td);
    SetupNextButton(td);
    FocusItem(td);
    PlaceSubMarker(td);
    ArrangeCaption(td);
    parts_.skipButton->gameObject().SetActive(true);
    if (!td.openCells_.empty())
        uiCanvas_->AutoOpenCells(td.openCells_);
}

void TutorialUiManager::Clear() {
    parts_.finger->SetActive(false);
    parts_.textBack->gameObject().SetActive(false);
    parts_.nextButton->gameObject().SetActive(false);
    parts_.subMarker->SetActive(false);
    parts_.skipButton->gameObject().SetActive(false);  // comes with the step, where the caption goes
    parts_.textTranslator->SetKeyString("");
    parts_.text->SetText("");
    // Otherwise the last step's countdown would go on writing its seconds into the label.
    StopRoutine(countdown_);
    holeCentre_ = {};
    holeSize_ = {};
}

// Switches panels on and off, but sizes them only for HL_None, where the top panel alone covers
// the screen. For HL_Quad the caller follows with PlaceHole. The mask argument counts for HL_Quad
// only.
void TutorialUiManager::LayoutHighlight(HL type, Mask mask) {
    engine::Image* sides[] = {parts_.bottom, parts_.left, parts_.right};
    switch (type) {
    case HL::HL_None:
        Place(*parts_.top, {0, 0}, {2 * halfUiWidth_, 2 * halfUiHeight_});
        parts_.top->gameObject().SetActive(true);
        for (engine::Image* side : sides)
            side->gameObject().SetActive(false);
        parts_.mask->gameObject().SetActive(false);
        break;
    case HL::HL_Quad:
        parts_.top->gameObject().SetActive(true);
        for (engine::Image* side : sides)
            side->gameObject().SetActive(true);
        parts_.mask->gameObject().SetActive(mask != Mask::HLMT_None);
        break;
    // Other types dim nothing.
    default:
        parts_.top->gameObject().SetActive(false);
        for (engine::Image* side : sides)
            side->gameObject().SetActive(false);
        parts_.mask->gameObject().SetActive(false);
        break;
    }
}

// Frames the hole with four panels: top and bottom span the full width, left and right only the
// hole's height, so none overlap. With W 360, H 640 and a hole of 100 x 200 at (60, 40), the edges
// are top 140, bottom -60, left 10 and right 110. The top panel is then 500 high at y 390, the
// bottom one 580 high at y -350, the left one 370 wide at x -175 and the right one 250 wide at x
// 235.
void TutorialUiManager::PlaceHole(engine::Vector2 c, engine::Vector2 s, Mask mask) {
    const float H = halfUiHeight_;
    const float W = halfUiWidth_;
    const float top = c.y + s.y / 2;
    const float bottom = c.y - s.y / 2;
    const float left = c.x - s.x / 2;
    const float right = c.x + s.x / 2;
    Place(*parts_.top, {0, (top + H) / 2}, {2 * W, H - top});
    Place(*parts_.bottom, {0, (bottom - H) / 2}, {2 * W, bottom + H});
    Place(*parts_.left, {(left - W) / 2, c.y}, {left + W, s.y});
    Place(*parts_.right, {(right + W) / 2, c.y}, {W - right, s.y});
    // Kept before the return for a missing mask, since ArrangeCaption needs the hole either way.
    holeCentre_ = c;
    holeSize_ = s;
    if (mask == Mask::HLMT_None)
        return;
    Place(*parts_.mask, c, s);
    const bool quad = mask == Mask::HLMT_Quad;
    parts_.mask->SetSprite(quad ? parts_.quadMask : parts_.roundMask);
    parts_.mask->SetType(quad ? engine::Image::Type::Sliced : engine::Image::Type::Simple);
}

// The board gives the cell's world position and the canvas turns it into UI units. ArrangeCaption
// later reads both the finger's height and whether it is active.
void TutorialUiManager::PlaceFinger(const TutorialData& td) {
    if (td.hideTouchHere_) {
        parts_.finger->SetActive(false);
        return;
    }
    const IntTwo cell = td.clickCell_;
    const engine::Vector3 ui =
        uiCanvas_->ConvGameWorldPosToUIPos({mainBoard_->GetXPosition(cell.x), mainBoard_->GetYPosition(cell.y), 0});
    Place(*parts_.finger, {ui.x, ui.y});
    parts_.finger->SetActive(true);
}

void TutorialUiManager::ShowText(const TutorialData& td) {
    if (td.text_.empty()) {
        parts_.textBack->gameObject().SetActive(false);
        return;
    }
    // text_ holds a translation key, not the words themselves.
    parts_.textTranslator->SetKeyString(td.text_);
    parts_.text->SetText(UiTranslator::GetString(td.text_, 0));
    parts_.textBack->gameObject().SetActive(true);
}

void TutorialUiManager::SetupNextButton(const TutorialData& td) {
    parts_.nextButton->gameObject().SetActive(false);
    if (!td.nextButton_)
        return;
    parts_.nextButton->gameObject().SetActive(true);
    // The step's id goes along so that the countdown can tell at its end whether its step is still
    // the current one.
    countdown_ = StartRoutine(NextButtonCountdown(td.tutorialId_));
}

engine::Routine TutorialUiManager::NextButtonCountdown(int tutorialId) {
    // Shows kNextButtonSeconds down to 1, a second each; 0 is not shown, as the timeout is
    // reported then.
    for (int left = kNextButtonSeconds; left > 0; --left) {
        parts_.countdown->SetText(TextFormat::Format("{0}", left));
        co_await engine::WaitForSeconds(1);
    }
    // A countdown of an earlier step does nothing.
    if (curTutorialData_ && curTutorialData_->tutorialId_ == tutorialId)
        InputEvent(TutorialInputNextButton(false));
}

// Moves the hole onto the item's icon when the item bar can tell where it is; otherwise the step's
// own hole stands. The panels are only moved here: whether they show was settled by
// LayoutHighlight.
void TutorialUiManager::FocusItem(const TutorialData& td) {
    if (td.itemId_ == ItemID::Item_ID_None)
        return;
    GameStageItemManager::IconRect rect;
    if (uiCanvas_->ItemManager()->GetItemIconRect(td.itemId_, rect))
        PlaceHole({rect.x, rect.y}, {rect.width, rect.height}, td.roundMask_);
}

void TutorialUiManager::PlaceSubMarker(const TutorialData& td) {
    if (!td.showSubMarker_)
        return;
    Place(*parts_.subMarker, {td.subMarker_.x, td.subMarker_.y});
    parts_.subMarker->SetActive(true);
}

void TutorialUiManager::ArrangeCaption(const TutorialData& td) {
    // What the step shows: its hole, else the cell it points at.
    bool shows = false;
    float low = 0;
    float high = 0;
    if (td.highLightType_ == HL::HL_Quad) {
        shows = true;
        low = holeCentre_.y - holeSize_.y / 2;
        high = holeCentre_.y + holeSize_.y / 2;
    } else if (parts_.finger->activeSelf()) {
        shows = true;
        const float y = parts_.finger->transform().localPosition().y;
        // Half a cell each way in UI units: a cell 1 world unit high at a ratio of 80, centred on
        // y 100, spans 60 to 140.
        low = y - mainBoard_->CellHeight() * uiCanvas_->WorldRatio().y / 2;
        high = y + mainBoard_->CellHeight() * uiCanvas_->WorldRatio().y / 2;
    }
    float y = 0;  // with the whole screen dimmed the caption is all there is: in the middle
    if (shows || td.highLightType_ != HL::HL_None) {
        // Between the board and the HUD's bands: the side nearer to what the step shows, unless the
        // caption would cover it there.
        // The camera may frame the board nearer and off the centre, and the HUD keeps to the edges
        // of a taller screen.
        const float line = mainBoard_->GetHolderBottomLine();
        // Dividing by kUnitsPerWorldUnit brings the frame to world units, and the ratio brings it
        // to UI units.
        const float frame = boardFrame_ * uiCanvas_->WorldRatio().y / BoardCamera::kUnitsPerWorldUnit;
        // The board is taken as symmetric about world y 0, so its top is the bottom line with the
        // sign turned.
        const float boardTop = uiCanvas_->ConvGameWorldPosToUIPos({0, -line, 0}).y + frame;
        const float boardBottom = uiCanvas_->ConvGameWorldPosToUIPos({0, line, 0}).y - frame;
        const float extra = ScreenEdgeAnchor::ExtraHalfHeight();
        // Midway between the board and the HUD band, which moves out by the extra height: a board
        // top of 400, hudTop_ 500 and extra 20 give 460.
        const float above = (boardTop + hudTop_ + extra) / 2;
        const float below = (boardBottom + hudBottom_ - extra) / 2;
        const float half = parts_.textBack->size.y / 2;
        // Touching edges do not count as covering: a caption with half height 50 at 300 starts at
        // 250 and clears a hole whose upper edge is 250.
        auto covers = [&](float at) { return shows && at - half < high && at + half > low; };
        // With nothing shown this is false, and the caption goes below the board.
        const bool nearTop = shows && (low + high) / 2 > 0;
        const float nearer = nearTop ? above : below;
        const float farther = nearTop ? below : above;
        // The farther side is taken only if it is free while the nearer one is not; if the caption
        // would cover the target on both sides, it stays at the nearer.
        y = covers(nearer) && !covers(farther) ? farther : nearer;
    }
    Place(*parts_.caption, {0, y});
}

bool TutorialUiManager::InputEvent(const TutorialInputClickCell& tic) {
    if (!Filtering())
        return true;
    const TutorialData& td = *curTutorialData_;
    if (td.nextStepEvent_ != NSE::NSE_CellClick)
        return false;
    // Without identical_ a click on another cell is accepted too.
    if (td.identical_ && (tic.x_ != td.clickCell_.x || tic.y_ != td.clickCell_.y))
        return false;
    // A flag or a mine scope does not start a board turn, so no Tutorial state would come.
    if (tic.itemId_ == ItemID::Item_ID_Check || tic.itemId_ == ItemID::Item_ID_Minescope)
        EnterStep();
    else
        Hide();
    return true;
}

// A long press advances no step, so it is refused for as long as input is filtered.
bool TutorialUiManager::InputEvent(const TutorialInputDragCell&) { return !Filtering(); }

bool TutorialUiManager::InputEvent(const TutorialInputUseItem& tiu) {
    if (!Filtering())
        return true;
    const TutorialData& td = *curTutorialData_;
    // Both must fit: the step waits for an item, and this is the item it names.
    if (td.nextStepEvent_ != NSE::NSE_UseItem || tiu.itemId_ != td.itemId_)
        return false;
    // The switch starts a board turn at once; the other items wait for a cell, which the next step shows.
    if (tiu.itemId_ == ItemID::Item_ID_Explode)
        Hide();
    else
        EnterStep();
    return true;
}

// The argument is not read: a press and the timeout advance the step alike.
bool TutorialUiManager::InputEvent(const TutorialInputNextButton&) {
    if (!Filtering())
        return true;
    if (curTutorialData_->nextStepEvent_ != NSE::NSE_NextButton)
        return false;
    EnterStep();
    return true;
}

void TutorialUiManager::OnClickNextButton() {
    if (!parts_.nextButton->gameObject().activeInHierarchy())
        return;
    // Stopped before the event is sent, so a press and the timeout cannot both report for the same
    // step.
    StopRoutine(countdown_);
    InputEvent(TutorialInputNextButton(true));
}

// Works in whichever step is current, whatever event that step waits for; once the tutorial has
// ended, a further click does nothing.
void TutorialUiManager::OnClickSkipButton() {
    if (!active_)
        return;
    Final();
    LogWrapper::Instance().Logging(LogType::LT_Info, "TutorialUiManager skipped");
}
