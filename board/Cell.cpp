/*
 * Runs one cell's visible life as a small state machine around cellState_, which other code can
 * poll to learn when the cell has come to rest. Show opens the cell and hands over to an effect
 * object; when that effect ends it calls back through OnDestroyEffectObject, which brings up the
 * contents, possibly with a second effect, and then returns the cell to CS_NORMAL. Item effects
 * use the same callback, while a fall runs as a timed routine. Item marks set before opening must
 * last until ShowContents, which judges the result by them and then clears them. Pointer events
 * are filtered against the screen controls and passed on to the canvas.
 */
#include "board/Cell.h"

#include <string>

#include "board/CellHolder.h"
#include "board/CellSpriteManager.h"
#include "board/MainBoard.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Waits.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/GameManager.h"
#include "game/ResourceManager.h"
#include "stage/AniWithParticleEffect.h"
#include "stage/AnimationEffect.h"
#include "stage/EffectBase.h"
#include "stage/GameStageCanvas.h"
#include "util/LogWrapper.h"
#include "util/SoundManager.h"

namespace {

// Null when there is no resource manager, so callers test the result and leave the picture as it
// is.
const CellSpriteManager* Sprites() {
    const ResourceManager* rm = ResourceManager::Instance();
    return rm ? rm->cellSpriteManager : nullptr;
}

}  // namespace

std::string_view Name(Cell::CellState s) {
    switch (s) {
    case Cell::CellState::CS_NORMAL: return "CS_NORMAL";
    case Cell::CellState::CS_FX_SWITCH: return "CS_FX_SWITCH";
    case Cell::CellState::CS_FX_USEITEM_SAFEOPEN: return "CS_FX_USEITEM_SAFEOPEN";
    case Cell::CellState::CS_OPEN: return "CS_OPEN";
    case Cell::CellState::CS_DELETE: return "CS_DELETE";
    case Cell::CellState::CS_DELETE_END: return "CS_DELETE_END";
    case Cell::CellState::CS_MOVEDOWN: return "CS_MOVEDOWN";
    }
    return {};
}

// Only the pointers are kept, so the templates must outlive the cell. A null one is allowed: the
// step it belongs to then goes on without an effect.
void Cell::SetEffectTemplates(const engine::Template* open, const engine::Template* gemFind,
                              const engine::Template* mineBoom, const engine::Template* mineFind,
                              const engine::Template* switchFx, const engine::Template* safeOpenFx) {
    openEffectPref = open;
    gemFindEffectPref = gemFind;
    mineBoomEffectPref = mineBoom;
    mineFindEffectPref = mineFind;
    useItemSwitchFxPref = switchFx;
    useItemSafeOpenFxPref = safeOpenFx;
}

// ---- Lifecycle and overlay ------------------------------------------------------------------

void Cell::Start() {
    renderer_ = GetComponent<engine::SpriteRenderer>();
    // An overlay already given through SetItemSprite wins over the child of that name.
    if (!itemSprite_)
        if (engine::GameObject* child = gameObject().FindChild("ItemSprite"))
            itemSprite_ = child->GetComponent<engine::SpriteRenderer>();
    UpdateOverlay();
    // Marks put on the cell before its Start are lost here.
    ClearItemList();
    // The shading only feeds the pictures; headless, its tenth-of-a-second wakes would be most of
    // a turn's routines.
    if (engine::Engine::Current()->HasRenderer())
        StartRoutine(OverlayRoutine());
}

void Cell::UpdateOverlay() {
    static const std::string kMin = "_Min";
    static const std::string kSize = "_Size";
    if (!renderer_)
        return;
    // Maps heights from -3.5 to 6.5 onto 0 to 1: a cell at y = 1.5 gets (1.5 + 3.5) / 10 = 0.5.
    // The size of 0.1 is one unit of height on the same scale.
    renderer_->material().SetFloat(kMin, (transform().position().y + 3.5f) / 10.0f);
    renderer_->material().SetFloat(kSize, 0.1f);
}

engine::Routine Cell::OverlayRoutine() {
    const double delay = GameManager::ConstDefine().CellUpdateDelay;
    for (;;) {
        // Waits first, since Start has already made the first update. The loop has no end of its
        // own.
        co_await engine::WaitForSeconds(delay);
        UpdateOverlay();
    }
}

// ---- Pictures and position ------------------------------------------------------------------

void Cell::ChangeSprite(const engine::Sprite* sprite) {
    // The lookup covers calls made before Start has cached the renderer.
    if (engine::SpriteRenderer* sr = renderer_ ? renderer_ : GetComponent<engine::SpriteRenderer>())
        sr->SetSprite(sprite);
}

const engine::Sprite* Cell::CurrentSprite() const {
    const engine::SpriteRenderer* sr = renderer_ ? renderer_ : GetComponent<engine::SpriteRenderer>();
    return sr ? sr->sprite() : nullptr;
}

engine::Vector3 Cell::Pos() const { return transform().position(); }

// ---- Item marks -----------------------------------------------------------------------------

bool Cell::IsAppliedItem(ItemID id) const {
    const int i = static_cast<int>(id);
    return i >= 0 && i < kItemMarkCount && appliedItemList_[static_cast<std::size_t>(i)];
}

bool Cell::IsChecked() const {
    for (bool mark : appliedItemList_)
        if (mark)
            return true;
    return false;
}

void Cell::ClearItemList() { appliedItemList_.fill(false); }

// False only when the cell is open or the id is out of range; taking a check mark off again also
// returns true.
bool Cell::FlagCheck(ItemID id) {
    const int i = static_cast<int>(id);
    if (open_ || i < 0 || i >= kItemMarkCount)
        return false;
    bool& mark = appliedItemList_[static_cast<std::size_t>(i)];
    // The check mark toggles, so a second use removes it. Other items' marks only go on, and using
    // one twice changes nothing.
    mark = id == ItemID::Item_ID_Check ? !mark : true;
    if (IsChecked()) {
        if (itemSprite_) {
            const CellSpriteManager* sprites = Sprites();
            // The check mark takes entry 0 whatever lies beneath, so its picture gives nothing
            // away; other items pick theirs by the cell's type.
            const int entry = id == ItemID::Item_ID_Check ? 0 : static_cast<int>(cellType_);
            itemSprite_->SetSprite(sprites ? sprites->GetCellItemSprite(id, entry) : nullptr);
            if (!itemSprite_->gameObject().activeSelf())
                itemSprite_->gameObject().SetActive(true);
        }
    } else if (itemSprite_) {
        itemSprite_->SetSprite(nullptr);
        itemSprite_->gameObject().SetActive(false);
    }
    if (const ResourceManager* rm = ResourceManager::Instance(); rm && rm->soundManager_)
        rm->soundManager_->PlayFlagCheck();
    return true;
}

void Cell::ShowFxSwitchItem() {
    if (!useItemSwitchFxPref)
        return;
    engine::GameObject* fx = engine::Instantiate(*useItemSwitchFxPref);
    const engine::Vector3 p = Pos();
    // Takes the cell's x and y but keeps the effect's own z, so its depth stays as the template
    // set it.
    fx->transform().SetPosition({p.x, p.y, fx->transform().position().z});
    fx->transform().SetLocalRotation(0);
    // The state changes only if there is a component to report the effect's end; without one
    // nothing would bring the cell back to CS_NORMAL.
    if (AniWithParticleEffect* e = fx->GetComponent<AniWithParticleEffect>()) {
        e->SetOwner(this);
        e->SetEffectType(EffectType::EffectType_Item_Switch);
        cellState_ = CellState::CS_FX_SWITCH;
    }
}

void Cell::ShowFxSafeOpenItem() {
    if (!useItemSafeOpenFxPref)
        return;
    engine::GameObject* fx = engine::Instantiate(*useItemSafeOpenFxPref);
    const engine::Vector3 p = Pos();
    fx->transform().SetPosition({p.x, p.y, fx->transform().position().z});
    fx->transform().SetLocalRotation(0);
    // Same handshake as the switch effect, but with a different component type and a state of its
    // own.
    if (AnimationEffect* e = fx->GetComponent<AnimationEffect>()) {
        e->SetOwner(this);
        e->SetEffectType(EffectType::EffectType_Item_SafeOpen);
        cellState_ = CellState::CS_FX_USEITEM_SAFEOPEN;
    }
}

// ---- Reveal ---------------------------------------------------------------------------------

engine::GameObject* Cell::CreateCellEffect(const engine::Template* tpl) const {
    if (!tpl)
        return nullptr;
    const engine::Vector3 lp = transform().localPosition();
    // Unlike the item effects, depth comes from the shared constants and the scale follows the
    // cell.
    engine::GameObject* fx =
        engine::Instantiate(*tpl, engine::Vector3{lp.x, lp.y, GameManager::ConstDefine().PosZDefaultEffect});
    fx->transform().SetLocalRotation(0);
    fx->transform().SetLocalScale(transform().localScale());
    return fx;
}

void Cell::Show(int count) {
    // Repeating the same hint on an open cell does nothing; a different hint goes on and refreshes
    // the picture.
    if (open_ && count == cellHint_)
        return;
    // Hides the overlay only. The marks themselves stay, because ShowContents still has to tell a
    // found mine from a blown one.
    if (IsChecked() && itemSprite_) {
        itemSprite_->SetSprite(nullptr);
        itemSprite_->gameObject().SetActive(false);
    }
    // Read before open_ is set, or every reveal would pass for a hint update and skip the opening
    // effect.
    const bool wasOpen = open_;
    open_ = true;
    cellHint_ = count;
    addShow_ = false;
    // Must come before CreateOpenEffect, which may run ShowContents at once and set CS_NORMAL; set
    // afterwards, CS_OPEN would stick.
    cellState_ = CellState::CS_OPEN;
    if (mainBoard_)
        mainBoard_->AddShowCells(this, 0);
    CreateOpenEffect(wasOpen);
}

void Cell::CreateOpenEffect(bool updateHint) {
    // A cell that was already open skips the opening effect and goes straight to its contents.
    if (!updateHint) {
        EffectBase* effect = nullptr;
        if (engine::GameObject* fx = CreateCellEffect(openEffectPref)) {
            effect = fx->GetComponent<EffectBase>();
            if (effect) {
                effect->SetOwner(this);
                effect->SetEffectType(EffectType::EffectType_Cell_Open);
            }
        }
        // The empty picture stands in while the effect plays, so the contents do not show early.
        if (const CellSpriteManager* sprites = Sprites())
            ChangeSprite(sprites->sprEmptyCell);
        if (effect)
            return;  // the contents follow when the effect ends
    }
    ShowContents();
}

void Cell::ShowContents() {
    using OET = MainBoard::OpenEffectType;
    const bool marked = IsChecked();
    OET oet = OET::OET_None;
    const engine::Template* fxTemplate = nullptr;
    // The mark decides the outcome: a marked mine is found, an unmarked one goes off with a
    // warning. A gem plays the same effect either way, but its result still records the mark. A
    // mark on a cell with neither is a wrong guess, which warns and has no effect template.
    if (IsMine()) {
        oet = marked ? OET::OET_ChekedMine : OET::OET_Mine;
        fxTemplate = marked ? mineFindEffectPref : mineBoomEffectPref;
        if (!marked && uiCanvas_)
            uiCanvas_->ShowMineWarning();
    } else if (IsGem()) {
        oet = marked ? OET::OET_CheckedGem : OET::OET_Gem;
        fxTemplate = gemFindEffectPref;
    } else if (marked) {
        oet = OET::OET_WrongCheck;
        if (uiCanvas_)
            uiCanvas_->ShowMineWarning();
    }

    // A gem or mine effect without its effect component could never report its end, and the
    // turn would wait for this cell for ever: the cell then rests at once, as with no effect.
    bool waiting = false;
    if (engine::GameObject* fx = CreateCellEffect(fxTemplate)) {
        if (EffectBase* effect = fx->GetComponent<EffectBase>()) {
            effect->SetOwner(this);
            effect->SetEffectType(EffectType::EffectType_Cell_GemMine);
            waiting = true;
        } else {
            LogWrapper::Instance().Logf(LogType::LT_Warning, "Cell.ShowContents() {0} has no effect component",
                                        fxTemplate->name());
        }
    }
    // While an effect is running the state is left as it is, and the effect's end resets it.
    if (!waiting)
        cellState_ = CellState::CS_NORMAL;

    if (const CellSpriteManager* sprites = Sprites()) {
        // The sign picks the picture set and the size picks the entry, counted from 0: hint 3
        // shows gem entry 2, hint -3 mine entry 2. Zero has no number to show, so the cell's type
        // chooses.
        const int h = cellHint_;
        if (h > 0)
            ChangeSprite(sprites->GetCellSprite(CellSpriteType::CS_GemHint, h - 1));
        else if (h < 0)
            ChangeSprite(sprites->GetCellSprite(CellSpriteType::CS_MineHint, -h - 1));
        else if (IsGem() || IsMine())
            ChangeSprite(sprites->GetCellSprite(CellSpriteType::CS_Opend, 0));
        else
            ChangeSprite(sprites->GetCellSprite(CellSpriteType::CS_Init, 0));
    }
    if (mainBoard_)
        mainBoard_->ShowScoreEffects(this, oet);
    ClearItemList();
}

void Cell::OnDestroyEffectObject(EffectType et, int eVal) {
    (void)eVal;
    switch (et) {
    case EffectType::EffectType_Item_Switch:
        // Resets only if the cell is still in this effect's state. If it was opened meanwhile,
        // CS_OPEN must survive the late end of the item effect.
        if (cellState_ == CellState::CS_FX_SWITCH)
            cellState_ = CellState::CS_NORMAL;
        break;
    case EffectType::EffectType_Item_SafeOpen:
        if (cellState_ == CellState::CS_FX_USEITEM_SAFEOPEN)
            cellState_ = CellState::CS_NORMAL;
        break;
    case EffectType::EffectType_Cell_Open:
        // Not at rest yet: ShowContents either settles the state or starts the second effect,
        // whose end comes back here as EffectType_Cell_GemMine.
        ShowContents();
        break;
    case EffectType::EffectType_Cell_GemMine:
        cellState_ = CellState::CS_NORMAL;
        break;
    default:
        break;
    }
}

// ---- Clear and fall -------------------------------------------------------------------------

void Cell::DeleteRoutine() { cellState_ = CellState::CS_DELETE_END; }

void Cell::MoveDownRoutine(engine::Vector3 target) {
    // Set before the routine starts, so the cell counts as moving from this call on.
    cellState_ = CellState::CS_MOVEDOWN;
    StartRoutine(FallRoutine(target));
}

engine::Routine Cell::FallRoutine(engine::Vector3 target) {
    const _ConstDefine& cd = GameManager::ConstDefine();
    const float sy = transform().position().y;
    const float edy = sy - target.y;
    const std::int64_t sTick = engine::Time::TickCount();
    for (;;) {
        co_await engine::WaitForSeconds(cd.CellMovingFrameDelay);
        // From the elapsed time, so that the speed does not follow the frame rate.
        const float elapsed = static_cast<float>(engine::Time::TickCount() - sTick);
        // The share of the drop due by now: after a quarter of CellMovingTick, a drop of 2 has
        // covered 0.5.
        const float dy = edy * elapsed / static_cast<float>(cd.CellMovingTick);
        const float x = transform().position().x;
        // A late wake makes dy reach or pass edy, and the cell then snaps to the target instead of
        // overshooting. A drop of zero length lands at the first wake.
        if (dy < edy) {
            transform().SetPosition({x, sy - dy, 0});
            continue;
        }
        transform().SetPosition({x, target.y, 0});
        // Landed: fall on at once when the slot below is free (that starts the next row's fall).
        if (!mainBoard_ || !cellHolder_ || !mainBoard_->CheckLowerCellHolder(cellHolder_->X(), cellHolder_->Y()))
            cellState_ = CellState::CS_NORMAL;
        co_return;
    }
}

// ---- Pointer input --------------------------------------------------------------------------

bool Cell::PointerOverUi() {
    // With no event system, nothing counts as covering the board and input goes through.
    const engine::EventSystem* es = engine::EventSystem::Current();
    return es && es->IsPointerOverUI();
}

void Cell::OnPointerDown(const engine::PointerEventData&) {
    if (!PointerOverUi() && uiCanvas_)
        uiCanvas_->CellBeginDrag(this);
}

void Cell::OnPointerEnter(const engine::PointerEventData&) {
    // Entering a cell begins a drag just as pressing does, so each cell the pointer slides onto is
    // reported.
    if (!PointerOverUi() && uiCanvas_)
        uiCanvas_->CellBeginDrag(this);
}

void Cell::OnPointerHeld(const engine::PointerEventData&) {
    if (!PointerOverUi() && uiCanvas_)
        uiCanvas_->CellDrag();
}

void Cell::OnPointerExit(const engine::PointerEventData&) {
    if (!PointerOverUi() && uiCanvas_)
        uiCanvas_->CellEndDrag();
}

void Cell::OnPointerClick(const engine::PointerEventData&) {
    if (!PointerOverUi())
        OnClick();
}

// Does not look for screen controls itself; OnPointerClick does that, so a direct call goes
// through even under one.
void Cell::OnClick() {
    if (!mainBoard_) {
        // Coordinates of -1 in the log mean that the cell had no holder either.
        LogWrapper::Instance().Logf(LogType::LT_Error, "Cell[{0}, {1}].CellOpen() mainBoard_ is nulll",
                                    cellHolder_ ? cellHolder_->X() : -1, cellHolder_ ? cellHolder_->Y() : -1);
        return;
    }
    if (open_)
        return;
    if (uiCanvas_)
        uiCanvas_->CellClick(this);
}
