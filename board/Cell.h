// One cell of the board: what lies under it, whether it is open and the hint it shows, the marks
// items left on it, its reveal, clear and fall, and the pointer input on it.
#pragma once
#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/input/PointerHandler.h"
#include "stage/IEffectOwner.h"
#include "tables/GameTypes.h"

namespace engine {
struct Sprite;
class SpriteRenderer;
class Template;
}  // namespace engine
class CellHolder;
class GameStageCanvas;
class MainBoard;

class Cell : public engine::Component, public engine::PointerHandler, public IEffectOwner {
public:
    enum class CellState : int {
        CS_NORMAL = 0,  // at rest; the only state in which the board's states go on
        CS_FX_SWITCH = 1,
        CS_FX_USEITEM_SAFEOPEN = 2,
        CS_OPEN = 3,
        CS_DELETE = 4,
        CS_DELETE_END = 5,
        CS_MOVEDOWN = 6
    };
    static constexpr int kItemMarkCount = static_cast<int>(ItemID::Item_ID_Max);

    // Template wiring (the cell template's recipe sets these).
    void SetEffectTemplates(const engine::Template* open, const engine::Template* gemFind,
                            const engine::Template* mineBoom, const engine::Template* mineFind,
                            const engine::Template* switchFx, const engine::Template* safeOpenFx);
    // The overlay for item marks; a child named "ItemSprite" with a sprite renderer is taken when unset.
    void SetItemSprite(engine::SpriteRenderer* sr) { itemSprite_ = sr; }
    engine::SpriteRenderer* ItemSprite() const { return itemSprite_; }

    CellState State() const { return cellState_; }
    CellType Type() const { return cellType_; }
    void SetType(CellType t) { cellType_ = t; }
    bool IsGem() const { return cellType_ == CellType::CT_GEM; }
    bool IsMine() const { return cellType_ == CellType::CT_MINE; }
    bool IsOpen() const { return open_; }
    int Hint() const { return cellHint_; }
    bool AddShowList() const { return addShow_; }
    void SetAddShowList(bool on) { addShow_ = on; }
    void SetBoard(MainBoard* board) { mainBoard_ = board; }
    MainBoard* Board() const { return mainBoard_; }
    void SetUiCanvas(GameStageCanvas* canvas) { uiCanvas_ = canvas; }
    CellHolder* Holder() const { return cellHolder_; }
    void SetHolder(CellHolder* holder) { cellHolder_ = holder; }

    // Item marks.
    bool FlagCheck(ItemID id);
    bool IsAppliedItem(ItemID id) const;
    bool IsChecked() const;
    void ClearItemList();
    void ShowFxSwitchItem();
    void ShowFxSafeOpenItem();

    // Reveal, clear and fall.
    void Show(int count);
    void CreateOpenEffect(bool updateHint);
    void ShowContents();
    void DeleteRoutine();
    void MoveDownRoutine(engine::Vector3 target);

    void OnDestroyEffectObject(EffectType et, int eVal) override;

    void ChangeSprite(const engine::Sprite* sprite);
    const engine::Sprite* CurrentSprite() const;
    bool IsDifferentSprite(int count) const { return count != cellHint_; }
    engine::Vector3 Pos() const;
    float PosX() const { return Pos().x; }
    float PosY() const { return Pos().y; }

    // Pointer input; each does nothing while the pointer is over a screen control.
    void OnPointerDown(const engine::PointerEventData&) override;
    void OnPointerEnter(const engine::PointerEventData&) override;
    void OnPointerHeld(const engine::PointerEventData&) override;
    void OnPointerExit(const engine::PointerEventData&) override;
    void OnPointerClick(const engine::PointerEventData&) override;
    // A release over the cell it was pressed on.
    void OnClick();

protected:
    void Start() override;

private:
    // The shader reads the cell's height on screen, so the shading follows a falling cell.
    void UpdateOverlay();
    engine::Routine OverlayRoutine();
    engine::Routine FallRoutine(engine::Vector3 target);
    // A copy of an effect template at this cell, for gem, mine and open effects.
    engine::GameObject* CreateCellEffect(const engine::Template* fx) const;
    static bool PointerOverUi();

    CellState cellState_ = CellState::CS_NORMAL;
    CellType cellType_ = CellType::CT_EMPTY;
    int cellHint_ = 0;  // −8 … 8 once opened
    bool open_ = false;
    bool addShow_ = false;  // queued in the Open state's list this turn
    MainBoard* mainBoard_ = nullptr;
    GameStageCanvas* uiCanvas_ = nullptr;
    CellHolder* cellHolder_ = nullptr;  // the slot it sits in or falls to
    std::array<bool, kItemMarkCount> appliedItemList_{};  // index = ItemID
    engine::SpriteRenderer* itemSprite_ = nullptr;
    const engine::Template* useItemSwitchFxPref = nullptr;
    const engine::Template* useItemSafeOpenFxPref = nullptr;
    const engine::Template* openEffectPref = nullptr;
    const engine::Template* gemFindEffectPref = nullptr;
    const engine::Template* mineBoomEffectPref = nullptr;
    const engine::Template* mineFindEffectPref = nullptr;
    engine::SpriteRenderer* renderer_ = nullptr;  // its own picture, found at Start
};

// "CS_MOVEDOWN" and the like; empty for a value that is no member.
std::string_view Name(Cell::CellState s);
