/*
 * Runs one stage's grid of cells and leaves the turn-by-turn work to states kept by a state
 * manager. Start measures the cell template, sets up the manager and enters Init; InitStage builds
 * slots, cell objects, cell types and monsters, in that order. Cells to be opened are queued in
 * the open state, and a hint of 0 spreads the opening to the neighbours. The typed lookups give
 * null for a state that is not found, and the forwarding methods then do nothing or return false
 * or 0. Values a state needs are set on it before the ChangeState that enters it.
 */
#include "board/MainBoard.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "board/Cell.h"
#include "board/CellbackManager.h"
#include "board/RecommendCell.h"
#include "board/StageInfo.h"
#include "board/states/StateCheckedCellOpen.h"
#include "board/states/StateDelete.h"
#include "board/states/StateInputWait.h"
#include "board/states/StateItemUse.h"
#include "board/states/StateMoveDown.h"
#include "board/states/StateOpen.h"
#include "board/states/StateResultCalc.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "game/AdsManager.h"
#include "game/GameManager.h"
#include "stage/BlockerManager.h"
#include "stage/GameStageCanvas.h"
#include "stage/GameStageEffectManager.h"
#include "stage/GameStageItemManager.h"
#include "stage/MonsterBlocker.h"
#include "tables/ItemDropData.h"
#include "util/LogWrapper.h"

namespace {

// The root scale a template's recipe gives its copies, read from a hidden copy that never wakes.
engine::Vector3 TemplateScale(const engine::Template& tpl) {
    // Without a current engine there is nothing to build the probe in, so the size falls back to
    // one unit per axis.
    engine::Engine* e = engine::Engine::Current();
    if (!e)
        return engine::Vector3::One();
    e->BeginBuild();
    engine::GameObject* probe = engine::GameObject::Create(tpl.name());
    // The order matters: the probe is switched off before the recipe adds its parts, and its scale
    // is copied out before Destroy.
    probe->SetActive(false);
    tpl.Build(*probe);
    const engine::Vector3 scale = probe->transform().localScale();
    probe->Destroy();
    e->EndBuild();
    return scale;
}

// Grades not listed give 0, which OpenBonusCellsByPrevTurn takes as no bonus and so leaves the
// current state alone.
int BonusOpenCount(MainBoard::CellClearGrade ccg) {
    switch (ccg) {
    case MainBoard::CellClearGrade::CCG_Good: return 2;
    case MainBoard::CellClearGrade::CCG_Great: return 3;
    case MainBoard::CellClearGrade::CCG_Perfect: return 5;
    default: return 0;
    }
}

}  // namespace

MainBoard::MainBoard() = default;
MainBoard::~MainBoard() = default;

// ---- Lifecycle ------------------------------------------------------------------------------

void MainBoard::Start() {
    // Measured before the Init state is entered, because slot positions and the frame size are
    // multiples of these two values.
    if (cellPref) {
        const engine::Vector3 scale = TemplateScale(*cellPref);
        cellWidth_ = scale.x;
        cellHeight_ = scale.y;
    }
    stateManager.Init(this);
    if (uiCanvas_)
        uiCanvas_->Init(this);
    // The popup may close after the board is gone, so its callback holds a weak reference and then
    // does nothing.
    if (GameManager* gm = GameManager::Instance())
        if (AdsManager* ads = gm->AdsMng())
            ads->CreateFullScreenPopup([board = engine::WeakRef<MainBoard>(this)] {
                if (MainBoard* b = board.Get())
                    b->OnAdsGameOverPopupClosed();
            });
    ChangeState(StageState::Init);
}

void MainBoard::Update() { stateManager.UpdateProcess(); }

// Gives None while the manager has no current state, so that callers can compare without a null
// check.
StageState MainBoard::State() const {
    const BaseState* current = stateManager.Current();
    return current ? current->State() : StageState::None;
}

// The cast is unchecked: it holds only while the state registered under ss really is an S. A
// missing state passes through as null, which the callers have to test.
template <class S>
static S* Typed(const StageStateManager& sm, StageState ss) {
    return static_cast<S*>(sm.FindState(ss));
}

MainBoard::StateOpen* MainBoard::OpenState() const { return Typed<StateOpen>(stateManager, StageState::Open); }
MainBoard::StateDelete* MainBoard::DeleteState() const { return Typed<StateDelete>(stateManager, StageState::Delete); }
MainBoard::StateMoveDown* MainBoard::MoveDownState() const {
    return Typed<StateMoveDown>(stateManager, StageState::MoveDown);
}
MainBoard::StateInputWait* MainBoard::InputWaitState() const {
    return Typed<StateInputWait>(stateManager, StageState::InputWait);
}
MainBoard::StateItemUse* MainBoard::ItemUseState() const {
    return Typed<StateItemUse>(stateManager, StageState::ItemUse);
}
MainBoard::StateCheckedCellOpen* MainBoard::CheckedCellOpenState() const {
    return Typed<StateCheckedCellOpen>(stateManager, StageState::CheckedCellOpen);
}
MainBoard::StateResultCalc* MainBoard::ResultCalcState() const {
    return Typed<StateResultCalc>(stateManager, StageState::ResultCalc);
}

// ---- Grid and geometry ----------------------------------------------------------------------

CellHolder* MainBoard::Holder(int x, int y) {
    if (!InBoard(x, y) || cellHolders.empty())
        return nullptr;
    // Columns lie one after another: on a board 8 high, slot (2, 3) is at 2 * 8 + 3 = 19.
    return &cellHolders[static_cast<std::size_t>(x * height_ + y)];
}

const CellHolder* MainBoard::Holder(int x, int y) const {
    if (!InBoard(x, y) || cellHolders.empty())
        return nullptr;
    return &cellHolders[static_cast<std::size_t>(x * height_ + y)];
}

Cell* MainBoard::CellAt(int x, int y) const {
    const CellHolder* h = Holder(x, y);
    return h ? h->CellScript() : nullptr;
}

// The board is centred on its own origin. With 4 columns of width 1 the left line is -2, the first
// column's centre is -1.5 and the last one's is 1.5.
float MainBoard::GetHolderLeftLine() const { return cellWidth_ * (static_cast<float>(width_) * -0.5f); }
float MainBoard::GetHolderBottomLine() const { return static_cast<float>(height_) * cellHeight_ * -0.5f; }
float MainBoard::GetHolderLeftPosition() const { return GetHolderLeftLine() + cellWidth_ * 0.5f; }
float MainBoard::GetHolderBottomPosition() const { return GetHolderBottomLine() + cellHeight_ * 0.5f; }
float MainBoard::GetXPosition(int i) const { return GetXPosition(static_cast<float>(i)); }
float MainBoard::GetXPosition(float i) const { return i * cellWidth_ + (GetHolderLeftLine() + cellWidth_ * 0.5f); }
float MainBoard::GetYPosition(int j) const { return GetYPosition(static_cast<float>(j)); }
float MainBoard::GetYPosition(float j) const {
    return j * cellHeight_ + (GetHolderBottomLine() + cellHeight_ * 0.5f);
}

// cellIndex keeps its fraction, so the caller has to cut it down to a column and row: with 6
// columns of width 1, x = 0.5 gives 3.5, which is column 3. The edges count as inside, so the
// right edge gives 6, one past the last column. For a position outside, cellIndex is left as it
// was; its z is not written in either case.
bool MainBoard::ConvPosToCellIndex(engine::Vector3 pos, engine::Vector3& cellIndex) const {
    const float left = GetHolderLeftLine();
    const float bottom = GetHolderBottomLine();
    if (pos.x < left || pos.x > left + static_cast<float>(width_) * cellWidth_ || pos.y < bottom ||
        pos.y > bottom + static_cast<float>(height_) * cellHeight_)
        return false;
    cellIndex.x = (pos.x - left) / cellWidth_;
    cellIndex.y = (pos.y - bottom) / cellHeight_;
    return true;
}

int MainBoard::CountCells(int x, int y, CellType ct) const {
    int count = 0;
    for (int i = y - 1; i <= y + 1; ++i)
        for (int j = x - 1; j <= x + 1; ++j) {
            // i runs over rows and j over columns. The middle cell is not its own neighbour, and a
            // cell at the edge simply has fewer neighbours.
            if ((i == y && j == x) || !InBoard(j, i))
                continue;
            const CellHolder& h = cellHolders[static_cast<std::size_t>(j * height_ + i)];
            // A slot without an object also reports CT_EMPTY, so the object test keeps such slots
            // out of a count of empty cells.
            if (h.CellObj() && h.Type() == ct)
                ++count;
        }
    return count;
}

// The sign carries the kind, and mines win: 2 mines and 3 gems give -2, while 3 gems alone give 3.
// A 0 therefore means that no neighbour is a gem or a mine, which the flood opening relies on.
int MainBoard::CalcHint(int x, int y) const {
    const int mines = CountCells(x, y, CellType::CT_MINE);
    return mines > 0 ? -mines : CountCells(x, y, CellType::CT_GEM);
}

// ---- Building the grid ----------------------------------------------------------------------

void MainBoard::InitStage() {
    // Each step needs the one before: cell objects need slots to go into, types need the cells,
    // and the monsters come last, onto a filled grid.
    MakeCellHolders();
    DrawCells();
    SetupCells();
    if (blockerManager_) {
        blockerManager_->Init(this);
        blockerManager_->CreateStartBlocker();
    }
}

void MainBoard::MakeCellHolders() {
    // No stage info or a negative size gives an empty grid, on which the loops over rows and
    // columns do nothing.
    width_ = stageInfo_ ? std::max(0, stageInfo_->X()) : 0;
    height_ = stageInfo_ ? std::max(0, stageInfo_->Y()) : 0;
    cellHolders.clear();
    // Cells and monsters are handed pointers to these slots, so the vector must not grow or be
    // refilled while they are in use.
    cellHolders.reserve(static_cast<std::size_t>(width_ * height_));
    // Stored column by column ([x, y] at x * Y + y); created row by row as slots are numbered.
    for (int x = 0; x < width_; ++x)
        for (int y = 0; y < height_; ++y)
            cellHolders.emplace_back(x, y);
    // The cell size is the template's scale (Start).
    if (cellBack_)
        cellBack_->Init(cellWidth_ * static_cast<float>(width_), cellHeight_ * static_cast<float>(height_));
}

Cell* MainBoard::CreateCell(engine::Vector3 position) {
    if (!cellPref)
        return nullptr;
    // Under the board, which clips them to its cells while they come in from above.
    engine::GameObject* obj = engine::Instantiate(*cellPref, position, &gameObject());
    obj->transform().SetLocalRotation(0);
    Cell* cell = obj->GetComponent<Cell>();
    // An object without a Cell cannot take a type or a holder, so it is removed at once rather
    // than left lying on the board.
    if (!cell) {
        LogWrapper::Instance().Logging(LogType::LT_Error, "MainBoard.CreateCell() the cell template has no Cell");
        obj->Destroy();
        return nullptr;
    }
    cell->SetBoard(this);
    cell->SetUiCanvas(uiCanvas_);
    return cell;
}

void MainBoard::MarkSpentSlots() {
    if (!spentSlotPref_)
        return;
    // Shares its index with cellHolders. Resizing to the same length keeps the earlier marks, so a
    // repeated call adds marks only for slots that have become empty since.
    spentMarked_.resize(cellHolders.size());
    for (int x = 0; x < width_; ++x)
        for (int y = 0; y < height_; ++y) {
            const std::size_t i = static_cast<std::size_t>(x * height_ + y);
            if (spentMarked_[i] || Holder(x, y)->CellObj())
                continue;
            // A dry column never fills again: the mark stays for the rest of the stage.
            engine::GameObject* mark = engine::Instantiate(*spentSlotPref_, {GetXPosition(x), GetYPosition(y), 0});
            mark->transform().SetLocalScale({cellWidth_, cellHeight_, 1});
            spentMarked_[i] = true;
        }
}

void MainBoard::DrawCells() {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            Cell* cell = CreateCell({GetXPosition(x), GetYPosition(y), 0});
            // Creation fails because of the template, which is the same for all slots, so the rest
            // are not tried and stay without an object.
            if (!cell)
                return;
            CellHolder* h = Holder(x, y);
            h->SetCellObj(&cell->gameObject());
            cell->SetHolder(h);
        }
}

void MainBoard::SetupCells() {
    if (!stageInfo_)
        return;
    // Rows go from the bottom up, so that a stage dealing its columns from the bottom gives the
    // lowest slot the first cell.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            int index = 0;
            // Asked even where the slot has no Cell, so that the column's supply stays level with
            // the rows.
            const CellType type = stageInfo_->GetCellType(x, index);
            Cell* cell = CellAt(x, y);
            if (index == -1) {
                LogWrapper::Instance().Logf(LogType::LT_Error,
                                            "SetupCells() stageInfo_.GetCellType() index return -1 ({0},{1})", x, y);
                if (cell)
                    cell->SetType(CellType::CT_EMPTY);
                continue;
            }
            if (cell)
                cell->SetType(type);
        }
}

// ---- Click and open -------------------------------------------------------------------------

void MainBoard::CellClick(Cell* cell) {
    // Clicks that come in any other state are dropped, not kept for later.
    if (State() != StageState::InputWait)
        return;
    if (StateInputWait* iw = InputWaitState())
        iw->CellClick(cell);
}

// Meant for an empty cell: it is queued with its hint, and only a hint of 0 spreads. AutoOpenCells
// sends gems and mines straight to AddShowCells instead.
void MainBoard::ClickNormalCell(Cell* cell, int x, int y) {
    const int hint = CalcHint(x, y);
    AddShowCells(cell, hint);
    if (hint == 0)
        OpenNearEmptyCells(x, y);
}

void MainBoard::OpenNearEmptyCells(int x, int y) {
    // Depth first in neighbour order, as the recursive rule reads, on an explicit stack so that a
    // wide board cannot run the call stack out.
    floodStack_.clear();
    // Expects a cell whose hint is 0. Only such cells are pushed later on, so no neighbour reached
    // from a frame is a gem or a mine, and the loop needs no test of the type.
    floodStack_.push_back({x, y, 0});
    while (!floodStack_.empty()) {
        FloodFrame& f = floodStack_.back();
        if (f.next == 9) {
            floodStack_.pop_back();
            continue;
        }
        // next walks the 3 by 3 block row by row: k = 0 is (x - 1, y - 1), k = 4 is the cell
        // itself and k = 8 is (x + 1, y + 1). At 9 the block is done and the frame is popped.
        const int k = f.next++;
        const int i = f.y - 1 + k / 3;
        const int j = f.x - 1 + k % 3;
        if ((i == f.y && j == f.x) || !InBoard(j, i))
            continue;
        Cell* cell = CellAt(j, i);
        // A checked cell stays closed even inside an opened area, and a cell already in the show
        // list is not queued a second time.
        if (!cell || cell->IsOpen() || cell->AddShowList() || cell->IsChecked())
            continue;
        // ClickNormalCell on the neighbour: queue it, and flood from it first when its hint is 0.
        const int hint = CalcHint(j, i);
        AddShowCells(cell, hint);
        if (hint == 0)
            floodStack_.push_back({j, i, 0});  // f may dangle from here on
    }
}

void MainBoard::AddShowCells(Cell* cell, int hint) {
    if (StateOpen* open = OpenState())
        open->AddOpenCell(cell, hint);
}

void MainBoard::AddEmptyCells(Cell* cell) {
    if (StateDelete* del = DeleteState())
        del->AddEmptyCell(cell);
}

void MainBoard::PlayCellOpenSfx(int groupCount) {
    if (groupCount <= 0 || !cellOpenAudioSource_)
        return;
    // One cell plays clip 0, two or three play clip 1, and four or more play clip 2.
    const std::size_t index = groupCount == 1 ? 0 : groupCount <= 3 ? 1 : 2;
    if (const engine::AudioClip* clip = cellOpenAudioClipList_[index])
        cellOpenAudioSource_->PlayOneShot(clip);
}

void MainBoard::ShowScoreEffects(Cell* cell, OpenEffectType oet) {
    StateDelete* del = DeleteState();
    if (!cell || !stageInfo_ || !del)
        return;
    const _ConstDefine& cd = GameManager::ConstDefine();
    const engine::Vector3 p = cell->transform().localPosition();
    StageInfo& si = *stageInfo_;
    GameStageEffectManager* fx = effectManager_;
    int m = del->pointMultiplier();
    switch (oet) {
    case OpenEffectType::OET_Gem:
        si.AddFindGem(1);
        si.AddPoint(cd.GemClickPoint);
        if (fx)
            fx->ShowFxScoreAdd(p.x, p.y, p.z, cd.GemClickPoint);
        break;
    case OpenEffectType::OET_CheckedGem:
    case OpenEffectType::OET_ChekedMine: {
        // The multiplier is kept in the delete state, so it carries over from call to call.
        // Starting from 0, the first right mark scores times 1 and the second times 2, while a
        // wrong mark takes one off.
        del->SetPointMultiplier(++m);
        // After two wrong marks from 0 the value is -2, so the next two right marks only bring it
        // back to 0 and end here without points.
        if (m <= 0)
            break;
        const bool gem = oet == OpenEffectType::OET_CheckedGem;
        const int points = (gem ? cd.GemPoint : cd.MinePoint) * m;
        if (gem)
            si.AddFindGem(1);
        else
            si.AddFindMine(1);
        si.AddPoint(points);
        if (fx) {
            // A factor of 1 does not change the points, so the multiplier effect starts at 2.
            if (m > 1)
                fx->ShowFxScoreMulti(p.x, p.y, p.z, m);
            fx->ShowFxScoreAdd(p.x, p.y, p.z, points);
        }
        break;
    }
    case OpenEffectType::OET_Mine:
        si.AddExplodeMine(1);
        if (fx)
            fx->ShowFxClickCountDec(p.x, p.y, p.z, si.MineDamage());
        si.AddClickCountByMine(si.MineDamage());
        break;
    case OpenEffectType::OET_WrongCheck:
        del->SetPointMultiplier(m - 1);
        if (fx)
            fx->ShowFxClickCountDec(p.x, p.y, p.z, si.BadCheckDamage());
        si.AddClickCountByMine(si.BadCheckDamage());
        break;
    default:
        break;
    }
}

// ---- Falling --------------------------------------------------------------------------------

bool MainBoard::CheckLowerCellHolder(int x, int y) {
    StateMoveDown* md = MoveDownState();
    return md && md->CheckLowerCellHolder(x, y);
}

void MainBoard::MakeTopCell(int x) {
    if (StateMoveDown* md = MoveDownState())
        md->MakeTopCell(x);
}

void MainBoard::MoveToCellHolder(engine::GameObject* cellObj, CellHolder* holder) {
    if (StateMoveDown* md = MoveDownState())
        md->MoveToCellHolder(cellObj, holder);
}

void MainBoard::MoveDownMessageToUpperCell(int x, int y) {
    if (StateMoveDown* md = MoveDownState())
        md->MoveDownMessageToUpperCell(x, y);
}

int MainBoard::UpdateOpenCellHint() {
    StateMoveDown* md = MoveDownState();
    return md ? md->UpdateOpenCellHint() : 0;
}

// ---- Stage end ------------------------------------------------------------------------------

bool MainBoard::IsClosedCellExist() const {
    // A slot without a cell does not count as closed, so a board that has run empty gives false.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (const Cell* c = CellAt(x, y); c && !c->IsOpen())
                return true;
    return false;
}

void MainBoard::ClickCountSaleResult(bool sold, int addClickCount) {
    if (!stageInfo_)
        return;
    if (sold) {
        stageInfo_->SetBuyClicksTime(static_cast<std::uint8_t>(stageInfo_->BuyClicksTime() + 1));
        stageInfo_->AddBonusClick(addClickCount);
    }
    // Tested after the purchase is booked, so that bought clicks count. Clicks left over for
    // another reason also let play go on, even when nothing was sold.
    if (stageInfo_->RemainClickCount() > 0) {
        ChangeState(StageState::Tutorial);
        return;
    }
    // Set before the state change, so that the flag is already in place when the state is entered.
    if (StateCheckedCellOpen* cco = CheckedCellOpenState())
        cco->SetShowClosing(false);
    ChangeState(StageState::CheckedCellOpen);
}

void MainBoard::OnExitGameButtonClick() {
    // Recorded first, so that the result state is entered with the give-up already known.
    playState_ = PlayState::GiveUp;
    ChangeState(StageState::ResultCalc);
}

void MainBoard::OnAdsGameOverPopupClosed() {
    if (StateResultCalc* rc = ResultCalcState())
        rc->SetGameOverPopupClosed(true);
}

void MainBoard::GoResultScene() {
    if (GameManager* gm = GameManager::Instance())
        gm->ChangeScene(SceneState::SS_GameStage, SceneState::SS_Result);
}

// ---- Hints and bonus opens ------------------------------------------------------------------

std::vector<IntTwo> MainBoard::GetHintCellList(int count, bool exceptEmpty, bool exceptMine) const {
    std::vector<IntTwo> list;
    // Goes from the top row down and left to right, so a limited count favours the upper rows; a
    // count of -1 means no limit.
    for (int y = height_ - 1; y >= 0; --y)
        for (int x = 0; x < width_; ++x) {
            const Cell* c = CellAt(x, y);
            if (!c || c->IsOpen() || c->IsChecked() || c->Type() != CellType::CT_EMPTY)
                continue;
            // Both filters look at the real neighbours, not at the single hint number: a cell
            // beside 1 mine and 2 gems falls to exceptMine, and a cell beside neither falls to
            // exceptEmpty.
            const int mines = CountCells(x, y, CellType::CT_MINE);
            const int gems = CountCells(x, y, CellType::CT_GEM);
            if (exceptMine && mines > 0)
                continue;
            if (exceptEmpty && mines == 0 && gems == 0)
                continue;
            list.push_back({x, y});
            if (count != -1 && static_cast<int>(list.size()) >= count)
                return list;
        }
    return list;
}

void MainBoard::OpenRandomCells(int count) {
    if (count <= 0)
        return;
    // Cells next to a mine are left out, but those with a hint of 0 stay in, so one pick can open
    // a whole area.
    SelectAndOpenFromList(GetHintCellList(-1, false, true), count);
}

void MainBoard::OpenBonusCellsByPrevTurn(CellClearGrade ccg) {
    const int n = BonusOpenCount(ccg);
    if (n == 0)
        return;
    // Here cells with a hint of 0 are left out and those beside mines stay in. Each pick then
    // shows a number and does not spread, so at most n cells are opened.
    SelectAndOpenFromList(GetHintCellList(-1, true, false), n);
}

// Works on its own copy of the list and takes each pick out of it, so that no cell is chosen
// twice. With 2 candidates and an openCount of 3 both are opened; with none the state does not
// change.
void MainBoard::SelectAndOpenFromList(std::vector<IntTwo> hints, int openCount) {
    std::vector<IntTwo> picks;
    for (int n = 0; n < openCount && !hints.empty(); ++n) {
        const int i = GetRandomValue(static_cast<int>(hints.size()));
        picks.push_back(hints[static_cast<std::size_t>(i)]);
        hints.erase(hints.begin() + i);
    }
    if (!picks.empty())
        AutoOpenCells(picks);
}

void MainBoard::AutoOpenCells(const std::vector<IntTwo>& cells) {
    for (const IntTwo& p : cells) {
        Cell* c = CellAt(p.x, p.y);
        if (!c || c->IsOpen())
            continue;
        // A gem or a mine has no hint of its own and must not spread, so it is queued with 0
        // directly; an empty cell goes the same way as a clicked one.
        if (c->IsGem() || c->IsMine())
            AddShowCells(c, 0);
        else
            ClickNormalCell(c, p.x, p.y);
    }
    // Reached even when all the given cells were skipped, so the caller can count on the state
    // change.
    ChangeState(StageState::Open);
}

void MainBoard::RecommendCell() {
    if (!recommendCell_)
        return;
    // Only the first five candidates from the top enter the draw, so the suggestion lies high on
    // the board. Neither filter is on, so the cell may be next to a mine or have a hint of 0.
    const std::vector<IntTwo> candidates = GetHintCellList(5, false, false);
    if (candidates.empty())
        return;
    const IntTwo& p = candidates[static_cast<std::size_t>(GetRandomValue(static_cast<int>(candidates.size())))];
    recommendCell_->Show({GetXPosition(p.x), GetYPosition(p.y), 0});
}

void MainBoard::ClearTurnVariables() {
    if (StateDelete* del = DeleteState())
        del->ClearVariables();
}

// ---- Items and monsters ---------------------------------------------------------------------

void MainBoard::OnUseItemSwitch() {
    StateItemUse* iu = ItemUseState();
    if (!iu)
        return;
    // No target cell is set for this item, unlike the two below.
    iu->SetUsedItemId(ItemID::Item_ID_Explode);
    ChangeState(StageState::ItemUse);
}

void MainBoard::OnUseItemHLineOpener(Cell* cell) {
    StateItemUse* iu = ItemUseState();
    if (!iu)
        return;
    // The target and the item id go in before the change, so that the state has both from its
    // first step.
    iu->SetCell(cell);
    iu->SetUsedItemId(ItemID::Item_ID_HLineOpener);
    ChangeState(StageState::ItemUse);
}

void MainBoard::OnUseItemNineCells(Cell* cell) {
    StateItemUse* iu = ItemUseState();
    if (!iu)
        return;
    iu->SetCell(cell);
    iu->SetUsedItemId(ItemID::Item_ID_OpenerInNineCells);
    ChangeState(StageState::ItemUse);
}

MonsterBlocker* MainBoard::BlockerAt(int x, int y) const {
    const CellHolder* h = Holder(x, y);
    return h ? h->blocker() : nullptr;
}

bool MainBoard::IsExistBlocker(int x, int y) const { return BlockerAt(x, y) != nullptr; }

CellHolder* MainBoard::GetBlockerCreatePos(engine::Vector3& pos) {
    // The limit keeps a full board from looping forever. On a crowded one the draws can miss a
    // free slot, so null does not prove that the board is full. pos is written only on success,
    // and then only its x and y.
    constexpr int kTries = 5;
    for (int i = 0; i < kTries; ++i) {
        const int x = rand_.Next(width_);
        const int y = rand_.Next(height_);
        CellHolder* h = Holder(x, y);
        if (!h || h->blocker())
            continue;
        pos.x = GetXPosition(x);
        pos.y = GetYPosition(y);
        return h;
    }
    return nullptr;
}

bool MainBoard::MoveBlocker(MonsterBlocker* blocker) {
    assert(blocker && blocker->cellHolder() && "only a monster on a slot hops");
    const BlockerData& bd = blocker->Data();
    const int d = bd.moveDistance_;
    const int t = bd.moveTurn_;
    // This gives one chance in t: with t = 3 the draw is 0, 1 or 2, and only 1 lets the monster go
    // on.
    if (rand_.Next(t) != t / 2)
        return false;
    CellHolder* from = blocker->cellHolder();
    // With d = 1 the draws of 0 to 2 become steps of -1 to 1 once d is taken off. Clamping turns a
    // step over the edge into the edge slot itself.
    const int dx = rand_.Next(2 * d + 1);
    const int dy = rand_.Next(2 * d + 1);
    const int x = std::clamp(from->X() + dx - d, 0, width_ - 1);
    const int y = std::clamp(from->Y() + dy - d, 0, height_ - 1);
    CellHolder* to = Holder(x, y);
    // A draw that leaves the monster where it is ends here too, since its own slot is taken by
    // itself.
    if (!to || !to->CellObj() || to->blocker())
        return false;
    // The new slot points the monster at itself, and clearing the old slot afterwards does not
    // touch the monster. from had to be read earlier, because the monster's holder changes here.
    to->SetBlocker(blocker);
    from->SetBlocker(nullptr);
    LogWrapper::Instance().Logf(LogType::LT_Info, "MonsterBlocker hop id {0} from {1}:{2} to {3}:{4}", bd.id_,
                                from->X(), from->Y(), x, y);
    blocker->MoveTo(GetXPosition(x), GetYPosition(y));
    return true;
}

void MainBoard::DropItem(Cell* cell, int addScore) {
    if (!itemDrop_ || !cell || !stageInfo_)
        return;
    const _ConstDefine& cd = GameManager::ConstDefine();
    const int dropPct = itemDrop_->DropPct();
    // A higher score raises the chance: with a dropPct of 100, an addScore of 500 and a maximum of
    // 1000 the bonus is 50, so a roll of up to 150 drops something. The division is in whole
    // numbers, so a small score may add nothing.
    const int bonus = addScore * dropPct / cd.ItemDropRandomMax;
    const int roll = GetRandomValue(cd.ItemDropRandomMax);
    if (roll > dropPct + bonus)
        return;
    const RewardData* reward = itemDrop_->GetItem(true);
    if (!reward || reward->goodsType_ == GoodsType::GT_None)
        return;
    const engine::Vector3 p = cell->Pos();
    if (effectManager_)
        effectManager_->ShowFxItemDrop(p.x, p.y, p.z, *reward);
    switch (reward->goodsType_) {
    case GoodsType::GT_Money:
        if (GameManager* gm = GameManager::Instance())
            gm->AddGoods(reward->goodsType_, reward->idValue_, reward->count_);
        break;
    case GoodsType::GT_Utility:
        // Extra clicks count only while the stage is being played; otherwise the drop effect may
        // have been shown, but no clicks are added.
        if (reward->idValue_ == static_cast<int>(UtilityID::Utility_ID_ClickCount) && playState_ == PlayState::Playing)
            stageInfo_->AddBonusClick(reward->count_);
        break;
    case GoodsType::GT_Item: {
        const ItemID id = static_cast<ItemID>(reward->idValue_);
        if (uiCanvas_)
            if (GameStageItemManager* items = uiCanvas_->ItemManager())
                items->AddItem(ItemData{id, 1});  // one unit, whatever the row's count
        stageInfo_->ItemGetLog(id);
        break;
    }
    default:
        break;
    }
}
