/*
 * Stands between the player, the board and the stage's interface. The board calls Init and then
 * InitUI, which starts a single Refresh routine that keeps goals, score and item bar in step with
 * the stage record. Taps on cells pass the board's state, blockers, the tutorial, the drag handler
 * and the selected item before MainBoard hears of them. Ending effects report back to
 * OnDestroyEffectObject, which feeds the displayed score or moves the board on. Effects live in
 * the board's world and interface objects in canvas units, so positions are converted whenever one
 * has to meet the other.
 */
#include "stage/GameStageCanvas.h"

#include "board/Cell.h"
#include "board/CellHolder.h"
#include "board/PerfectTurn.h"
#include "board/ScoreManager.h"
#include "board/StageInfo.h"
#include "engine/core/Waits.h"
#include "engine/fx/Animator.h"
#include "engine/platform/Application.h"
#include "engine/platform/Handheld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiElement.h"
#include "game/GameManager.h"
#include "game/ShopBackground.h"
#include "stage/AnimationEffect.h"
#include "stage/BaseItem.h"
#include "stage/ClearConditionUiManager.h"
#include "stage/ClickCountSaleWindow.h"
#include "stage/GameStageEffectManager.h"
#include "stage/GameStageItemManager.h"
#include "stage/GoalWindow.h"
#include "stage/MonsterBlocker.h"
#include "stage/PauseWindow.h"
#include "stage/ScreenEdgeAnchor.h"
#include "stage/TutorialInputClickCell.h"
#include "stage/TutorialInputDragCell.h"
#include "stage/TutorialUiManager.h"
#include "tables/UiTranslator.h"
#include "util/LogWrapper.h"
#include "util/TextFormat.h"

namespace {

// (-1, -1) stands for no cell, or for a cell without a holder, so callers can pass the result on
// without a null test.
IntTwo SlotOf(const Cell* cell) {
    const CellHolder* holder = cell ? cell->Holder() : nullptr;
    return holder ? IntTwo{holder->X(), holder->Y()} : IntTwo{-1, -1};
}

// The first object of that name in tree order, among the active ones only when asked: the flying
// goods ask for their target often, and hidden windows hold much of the canvas.
const engine::GameObject* FirstNamed(const engine::GameObject& g, std::string_view name, bool activeOnly) {
    // An inactive object makes everything below it inactive too, so the whole branch can be
    // skipped here.
    if (activeOnly && !g.activeInHierarchy())
        return nullptr;
    if (g.name() == name)
        return &g;
    for (int i = 0; i < g.childCount(); ++i)
        if (const engine::GameObject* found = FirstNamed(*g.GetChild(i), name, activeOnly))
            return found;
    return nullptr;
}

}  // namespace

void GameStageCanvas::Init(MainBoard* mb) {
    mainBoard_ = mb;
    resolution_ = {engine::Canvas::referenceWidth, engine::Canvas::referenceHeight};
    const engine::Vector2 pixels = camera_ ? engine::Vector2{static_cast<float>(camera_->pixelWidth),
                                                             static_cast<float>(camera_->pixelHeight)}
                                           : engine::Camera::MainPixelSize();
    // Canvas units per screen pixel, used by ConvScreenPosToUIPos: a view 1440 pixels wide under a
    // reference width of 720 gives 0.5. They are taken only here, so a later change of the view's
    // size does not reach them.
    screenRatioX_ = resolution_.x / pixels.x;
    screenRatioY_ = resolution_.y / pixels.y;
    const engine::Vector3 at = transform().position();
    canvasGameWorldPosX_ = at.x;
    canvasGameWorldPosY_ = at.y;
    // The canvas origin's height, doubled and spread over the 10 world units of the reference
    // view: y = 640 gives 128.
    gameWorldToCanvasWorldPosRatio_ = at.y * 2 / 10;

    dragHandler_.Clear();
    // Refresh loops only while this holds, so it has to be set before InitUI starts the routine.
    updateUI_ = true;
    if (tutorialUiManager_)
        tutorialUiManager_->Hide();
    if (goalWindow_)
        goalWindow_->WindowShowHide(true);
    if (mineWarning_)
        if (auto* fx = mineWarning_->GetComponent<AnimationEffect>()) {
            fx->SetOwner(this);
            fx->SetEffectType(EffectType::EffectType_GameStage_MineWarning);
            fx->SetDestroySelf(false);  // the banner is shown again at every warning
        }
}

void GameStageCanvas::InitUI(StageInfo& stageInfo) {
    stageInfo_ = &stageInfo;
    if (stageItemManager_)
        stageItemManager_->Init(this);
    if (clearConditionUiManager_)
        clearConditionUiManager_->Init(stageInfo);
    if (scoreManager_)
        scoreManager_->Init(stageInfo, this);
    if (stageLevel_)
        stageLevel_->SetText(TextFormat::Format(UiTranslator::GetString("stage.number"), stageInfo.Level()));
    if (tutorialUiManager_)
        tutorialUiManager_->Init(mainBoard_, this);
    if (clickCountSaleWindow_)
        clickCountSaleWindow_->WindowShowHide(false);
    if (pauseWindow_)
        pauseWindow_->WindowShowHide(false);
    if (shopBackground_)
        shopBackground_->WindowShowHide(false);
    // From here on shop purchases made during the stage can reach this screen; OnDestroy withdraws
    // it, so the manager does not keep a pointer to a destroyed canvas.
    if (GameManager* gm = GameManager::Instance())
        gm->SetGoodsReceiver(this);
    // A second InitUI finds the routine still running and must not start another beside it; the
    // running one picks up the current record through Record() on its next pass.
    if (!refreshing_) {
        refreshing_ = true;
        StartRoutine(Refresh());
    }
}

engine::Routine GameStageCanvas::Refresh() {
    while (updateUI_) {
        if (StageInfo* si = Record())
            UpdateUI(*si);
        co_await engine::WaitForSeconds(0.1);
    }
    refreshing_ = false;
}

// The board's own record comes first, so the screen follows the board if that holds a different
// one from the record given to InitUI. Null until one of the two exists.
StageInfo* GameStageCanvas::Record() const {
    if (mainBoard_ && mainBoard_->stageInfo())
        return mainBoard_->stageInfo();
    return stageInfo_;
}

void GameStageCanvas::UpdateUI(StageInfo& si) {
    if (clearConditionUiManager_)
        clearConditionUiManager_->UpdateUI(si);
    if (scoreManager_)
        scoreManager_->UpdateUI(si);
    if (stageItemManager_)
        stageItemManager_->UpdateItemUI();
    // The shown value starts at -1, so a score of 0 is written on the first pass as well.
    if (realScore_ && shownRealScore_ != si.Point()) {
        shownRealScore_ = si.Point();
        realScore_->SetText(TextFormat::Format("{0}", si.Point()));
    }
}

void GameStageCanvas::ShowGoalWindow(StageInfo& stageInfo) {
    if (!goalWindow_)
        return;
    // The window gets its board only when it has none yet, while the goals are set anew at each
    // call.
    if (!goalWindow_->Board())
        goalWindow_->SetBoard(mainBoard_);
    goalWindow_->Init(stageInfo.ClearPoint(), stageInfo.GoalGem(), stageInfo.GoalMine());
}

bool GameStageCanvas::InputWait() const { return mainBoard_ && mainBoard_->State() == StageState::InputWait; }

// Outside InputWait a press does not touch the drag handler, so nothing new is tracked while the
// board is busy.
void GameStageCanvas::CellBeginDrag(Cell* cell) {
    if (InputWait())
        dragHandler_.ResetInfo(cell);
}

void GameStageCanvas::CellDrag() {
    // The tutorial is asked before the handler's tick, so a hold it refuses never gets as far as
    // flagging the cell. With no tracked cell there is nothing to ask about.
    if (Cell* tracked = dragHandler_.currentCell()) {
        const IntTwo slot = SlotOf(tracked);
        if (tutorialUiManager_ && !tutorialUiManager_->InputEvent(TutorialInputDragCell(slot.x, slot.y)))
            return;
    }
    Cell* cell = dragHandler_.CheckDragTick();
    if (!cell)
        return;
    // FlagCheck is reached only when the item manager returns the check item, and the device
    // vibrates only when FlagCheck returns true.
    if (stageItemManager_->GetItem(ItemID::Item_ID_Check) && cell->FlagCheck(ItemID::Item_ID_Check))
        engine::Handheld::Vibrate();
}

void GameStageCanvas::CellEndDrag() {
    if (InputWait())
        dragHandler_.Clear();
}

void GameStageCanvas::CellClick(Cell* cell) {
    if (CheckCellClick(cell) && mainBoard_)
        mainBoard_->CellClick(cell);
}

// Decides whether a tap goes on to the board as a plain click. The tests run in a fixed order and
// the first one to claim the tap ends it: board state, a blocker on the slot, the tutorial, the
// end of a long press, then the selected item or the cell's mark. So false can mean that the tap
// was used up here, not just that it was refused.
bool GameStageCanvas::CheckCellClick(Cell* cell) {
    if (!cell || !mainBoard_)
        return false;
    const StageState state = mainBoard_->State();
    if (state != StageState::InputWait) {
        LogWrapper::Instance().Logf(LogType::LT_Info, "GameStageCanvas.CheckCellClick() stageState {0}", state);
        return false;
    }
    const IntTwo slot = SlotOf(cell);
    // A blocker on the slot takes the tap itself, ahead of the tutorial and of the selected item.
    if (MonsterBlocker* monster = mainBoard_->BlockerAt(slot.x, slot.y)) {
        monster->OnTap();
        return false;
    }
    BaseItem* selected = stageItemManager_ ? stageItemManager_->SelectedItem() : nullptr;
    // The tutorial step is judged on the slot and the item together; Item_ID_None tells it that no
    // item is selected.
    const ItemID itemId = selected ? selected->ID() : ItemID::Item_ID_None;
    if (tutorialUiManager_ && !tutorialUiManager_->InputEvent(TutorialInputClickCell(slot.x, slot.y, itemId)))
        return false;
    // The release that ends a long press does not click.
    const bool longPress = dragHandler_.DragEnd();
    // Cleared only after DragEnd has been read, and on both outcomes, so the next press starts
    // without this one's state.
    dragHandler_.Clear();
    if (longPress)
        return false;
    // With no item selected, a checked cell swallows the tap, so a mark keeps its cell from being
    // opened by a plain click.
    if (!selected)
        return !cell->IsChecked();
    // A true from the item keeps the click from the board, so one tap does not both use the item
    // and open the cell.
    return !selected->OnClickCell(cell);
}

void GameStageCanvas::ShowMineWarning() {
    if (!mineWarning_)
        return;
    // The banner is activated before Play is called on its animator. One that is still active from
    // the last warning skips this step but gets its Play all the same.
    if (!mineWarning_->activeSelf())
        mineWarning_->SetActive(true);
    if (auto* ani = mineWarning_->GetComponent<engine::Animator>())
        ani->Play(mineWarningState_);
}

// Looks up the grade's points and stops before showing anything when they are 0, be it from
// another grade or from the table. Otherwise the record gets the points at once, while the pop-up
// carries the same value for the displayed score: with 500 points the record grows by 500 now, and
// the display follows through OnDestroyEffectObject when the pop-up ends.
void GameStageCanvas::ShowFxCellClearGrade(MainBoard::CellClearGrade grade) {
    const _ConstDefine& cd = GameManager::ConstDefine();
    int points = 0;
    switch (grade) {
    case MainBoard::CellClearGrade::CCG_Good: points = cd.CellClearGradeScoreGood; break;
    case MainBoard::CellClearGrade::CCG_Great: points = cd.CellClearGradeScoreGreat; break;
    case MainBoard::CellClearGrade::CCG_Perfect: points = cd.CellClearGradeScorePerfect; break;
    default: break;
    }
    if (points == 0)
        return;
    if (perfectTurn_)
        perfectTurn_->ShowFx(grade);
    if (StageInfo* si = Record())
        si->AddPoint(points);
    if (effectMng_) {
        // The grade's banner lies on the canvas but the pop-up in the board's world, hence the
        // conversion. Without a banner the pop-up starts at the world's origin.
        const engine::Vector3 at = perfectTurn_ ? ConvUIPosToGameWorldPos(perfectTurn_->transform().position())
                                                : engine::Vector3{};
        effectMng_->ShowFxScoreAdd(at.x, at.y, at.z, points);
    }
}

engine::GameObject* GameStageCanvas::ShowBanner(const engine::Template* tpl) {
    if (!tpl)
        return nullptr;
    engine::GameObject* banner = engine::Instantiate(*tpl, &gameObject());
    banner->transform().SetLocalPosition({0, 0, 0});
    banner->transform().SetLocalScale(engine::Vector3::One());
    // A template may be kept inactive, so the copy is switched on here, once it has its place and
    // scale.
    banner->SetActive(true);
    return banner;
}

void GameStageCanvas::ShowStageComplete() {
    engine::GameObject* banner = ShowBanner(StageCompletePref_);
    if (!banner)
        return;
    // Stretched over the whole screen, the part a taller screen shows beyond the reference area too.
    const engine::Vector2 screen{resolution_.x, resolution_.y + 2 * ScreenEdgeAnchor::ExtraHalfHeight()};
    // The extra height counts once above and once below the reference area: 100 units beyond each
    // edge turn a height of 1280 into 1480.
    if (auto* ui = banner->GetComponent<engine::UiElement>())
        ui->size = screen;
    // The child has a size of its own, which does not follow the banner's, so it is set to the
    // same value.
    if (engine::GameObject* visual = banner->FindChild("Visual"))
        if (auto* ui = visual->GetComponent<engine::UiElement>())
            ui->size = screen;
    if (auto* fx = banner->GetComponent<AnimationEffect>()) {
        fx->SetOwner(this);
        fx->SetEffectType(EffectType::EffectType_GameStage_StageComplete);
    }
}

void GameStageCanvas::ShowFxOutOfMoves() { ShowBanner(OutOfMovesPref_); }

void GameStageCanvas::ShowFxClosing() { ShowBanner(ClosingFxPref_); }

void GameStageCanvas::ShowFxFinalScore() {
    // Either the animation starts now, or only a flag is set and the start is left to the score
    // manager once the outstanding points are in.
    if (!scoreManager_)
        return;
    // Points still flying in are counted before the final animation, so it shows the whole score.
    if (scoreManager_->ScoreCounting() || (effectMng_ && effectMng_->ScoreInFlight()))
        scoreManager_->SetReadyScoreUpAni(true);
    else
        scoreManager_->PlayScoreAni();
}

// The board's move to ResultCalc hangs on the ScoreUp report, so the stage result waits for that
// effect to end. For a score pop-up, eVal is the number of points to add to the display; the
// record already has its points by another way.
void GameStageCanvas::OnDestroyEffectObject(EffectType et, int eVal) {
    switch (et) {
    case EffectType::EffectType_GameStage_ScoreUp:
        if (mainBoard_)
            mainBoard_->ChangeState(StageState::ResultCalc);
        break;
    case EffectType::EffectType_Cell_ScoreAdd:
        if (scoreManager_)
            scoreManager_->ChangeDisplayScore(eVal);
        break;
    default: break;
    }
}

// Through the camera's view, which frames the board nearer and off the centre on most screens
// (BoardCamera); at the reference view this is x and y times 720 / 5.625 and 1280 / 10.
engine::Vector3 GameStageCanvas::ConvGameWorldPosToUIPos(engine::Vector3 p) const {
    // Uses the main camera when none is wired. The reverse conversion makes the same choice, and
    // the two have to agree for a position to survive the round trip.
    const engine::Vector2 screen = camera_ ? camera_->WorldToScreen(p) : engine::Camera::MainWorldToScreen(p);
    const engine::Vector2 ui = engine::Canvas::ScreenToCanvasPoint(screen);
    return {ui.x, ui.y, p.z};
}

// The same path backwards: canvas to screen, then screen to world. z is carried over unconverted
// in both directions, so only x and y have a meaning in the new space.
engine::Vector3 GameStageCanvas::ConvUIPosToGameWorldPos(engine::Vector3 p) const {
    const engine::Vector2 screen = engine::Canvas::CanvasToScreenPoint({p.x, p.y});
    const engine::Vector3 world = camera_ ? camera_->ScreenToWorld(screen) : engine::Camera::MainScreenToWorld(screen);
    return {world.x, world.y, p.z};
}

engine::Vector2 GameStageCanvas::WorldRatio() const {
    // Converting two points one unit apart and subtracting them cancels the camera's offset and
    // leaves the bare scale for each axis.
    const engine::Vector3 o = ConvGameWorldPosToUIPos({0, 0, 0});
    const engine::Vector3 one = ConvGameWorldPosToUIPos({1, 1, 0});
    return {one.x - o.x, one.y - o.y};
}

engine::Vector3 GameStageCanvas::ConvScreenPosToUIPos(engine::Vector3 p) const {
    // Pixels count from a corner and canvas units from the centre. On a 1440 x 2560 view with a
    // 720 x 1280 reference both ratios are 0.5, so pixel (1440, 1280) becomes (360, 0).
    return {p.x * screenRatioX_ - resolution_.x / 2, p.y * screenRatioY_ - resolution_.y / 2, p.z};
}

engine::Vector3 GameStageCanvas::GetPositionUiObject(std::string_view name) const {
    // An active object of that name first; a hidden one still has its place.
    const engine::GameObject* found = FirstNamed(gameObject(), name, true);
    if (!found)
        found = FirstNamed(gameObject(), name, false);
    // DropTarget compares its result with this zero vector to learn that there is no such object.
    if (!found)
        return {0, 0, 0};
    // Interface objects sit in canvas units; the effects started there live in the board's world.
    return ConvUIPosToGameWorldPos(found->transform().position());
}

void GameStageCanvas::AutoOpenCells(const std::vector<IntTwo>& cells) {
    if (mainBoard_)
        mainBoard_->AutoOpenCells(cells);
}

void GameStageCanvas::OpenCheckCells() {
    if (mainBoard_)
        mainBoard_->OnUseItemSwitch();
}

void GameStageCanvas::SafeOpenHorizontalCellsByItem(Cell* cell) {
    if (mainBoard_)
        mainBoard_->OnUseItemHLineOpener(cell);
}

void GameStageCanvas::SafeOpenCellOfNineCells(Cell* cell) {
    if (mainBoard_)
        mainBoard_->OnUseItemNineCells(cell);
}

void GameStageCanvas::ItemUseLog(ItemID id) {
    if (StageInfo* si = Record())
        si->ItemUseLog(id);
}

void GameStageCanvas::OnBackButtonPress() {
    if (pauseWindow_)
        pauseWindow_->WindowShowHide(true);
}

void GameStageCanvas::ShowShopWindow() {
    if (shopBackground_)
        shopBackground_->WindowShowHide(true);
}

// Withdraws only while this screen is still the registered receiver; another one may have taken
// its place, and that registration must stay.
void GameStageCanvas::OnDestroy() {
    // Found, not Instance(): at shut-down that would make a new manager.
    if (GameManager* gm = engine::FindObjectOfType<GameManager>())
        if (gm->GoodsReceiver() == this)
            gm->SetGoodsReceiver(nullptr);
}

// Item ids must lie strictly between Item_ID_None and Item_ID_Max. Of the utilities only the click
// count is taken, and only while the board is in play and a record exists to hold the bonus. Money
// and other types are refused.
bool GameStageCanvas::CanReceiveGoods(GoodsType gt, int idValue) const {
    switch (gt) {
    case GoodsType::GT_Item:
        return stageItemManager_ && idValue > static_cast<int>(ItemID::Item_ID_None) &&
               idValue < static_cast<int>(ItemID::Item_ID_Max);
    case GoodsType::GT_Utility:
        return idValue == static_cast<int>(UtilityID::Utility_ID_ClickCount) && mainBoard_ &&
               mainBoard_->playState() == MainBoard::PlayState::Playing && Record();
    default: return false;
    }
}

// Call it only for goods that CanReceiveGoods has just accepted: the item manager and the record
// are used here without a test, on the strength of that answer.
void GameStageCanvas::ReceiveGoods(GoodsType gt, int idValue, int count) {
    if (gt == GoodsType::GT_Item)
        stageItemManager_->AddItem(ItemData{static_cast<ItemID>(idValue), count});
    else if (gt == GoodsType::GT_Utility)
        Record()->AddBonusClick(count);
}

void GameStageCanvas::OnGoldUpButtonClick() {
    if (!engine::Application::IsDevelopmentBuild())
        return;
    if (GameManager* gm = GameManager::Instance())
        gm->AddGoods(GoodsType::GT_Money, static_cast<int>(MoneyID::Money_ID_Gold), 100);
}

std::vector<UiTranslator*> GameStageCanvas::GetAllUiTranslator() const {
    std::vector<UiTranslator*> all;
    // The false leaves out inactive objects; the enabled test then drops translators that are
    // switched off on an active one.
    for (UiTranslator* t : gameObject().GetComponentsInChildren<UiTranslator>(false))
        if (t->enabled())
            all.push_back(t);
    return all;
}

void GameStageCanvas::ChangeSiblingWithTutorialManager(engine::GameObject* obj, bool down) {
    if (!obj || !tutorialUiManager_)
        return;
    engine::GameObject& tutorial = tutorialUiManager_->gameObject();
    if (obj == &tutorial)
        return;
    // Sibling indices can be compared only under one parent, so obj moves there before either
    // index is read.
    if (obj->parent() != tutorial.parent())
        obj->SetParent(tutorial.parent(), true);
    // Taking obj out first shifts the overlay down by one when obj stood before it.
    const int from = obj->siblingIndex();
    int at = tutorial.siblingIndex();
    if (from < at)
        --at;
    // With siblings obj, A, overlay the indices are 0 and 2, and at becomes 1. Down then gives A,
    // obj, overlay; up inserts at 2 and gives A, overlay, obj. When obj starts behind the overlay,
    // no shift is needed.
    obj->SetSiblingIndex(down ? at : at + 1);
}

void GameStageCanvas::PlayButtonClickSound() {
    if (buttonClickSound_)
        buttonClickSound_->Play();
}
