// The board controller of a stage: the grid of slots and cells, its geometry, the hint rule, the
// opening, clearing and falling operations, and the state machine that runs the turns.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "board/CellHolder.h"
#include "board/StageState.h"
#include "board/StageStateManager.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Vector3.h"
#include "tables/GameTypes.h"
#include "tables/ValueTypes.h"

namespace engine {
class AudioSource;
struct AudioClip;
class GameObject;
class Template;
}  // namespace engine
class BlockerManager;
class Cell;
class CellbackManager;
class ClearConditionUiManager;
class GameStageCanvas;
class GameStageEffectManager;
class ItemDropData;
class MonsterBlocker;
class RecommendCell;
class StageInfo;

class MainBoard : public engine::Component {
public:
    enum class PlayState : int { Playing = 0, End = 1, GiveUp = 2 };
    enum class CellClearGrade : int { CCG_None = 0, CCG_Good = 1, CCG_Great = 2, CCG_Perfect = 3, CCG_Max = 4 };
    // What a revealed cell means for the score.
    enum class OpenEffectType : int {
        OET_None = 0,
        OET_Gem = 1,
        OET_CheckedGem = 2,
        OET_Mine = 3,
        OET_ChekedMine = 4,
        OET_WrongCheck = 5
    };

    struct OpenCellData;
    struct OpenCellGroup;

    class StateInit;
    class StateClickCountCheck;
    class StateOutOfMoves;
    class StateTutorial;
    class StateInputWait;
    class StateItemUse;
    class StateOpen;
    class StateDelete;
    class StateMoveDown;
    class StateMonsterMove;
    class StateStageClearCheck;
    class StateCheckedCellOpen;
    class StateScoreAddUp;
    class StateResultCalc;

    MainBoard();
    ~MainBoard() override;

    // Scene wiring, set by the stage scene builder before the first frame.
    void SetCellTemplate(const engine::Template* cellTemplate) { cellPref = cellTemplate; }
    void SetSpentSlotTemplate(const engine::Template* spent) { spentSlotPref_ = spent; }
    void SetCanvas(GameStageCanvas* canvas) { uiCanvas_ = canvas; }
    void SetEffectManager(GameStageEffectManager* fx) { effectManager_ = fx; }
    void SetRecommendCell(::RecommendCell* rc) { recommendCell_ = rc; }
    void SetCellBack(CellbackManager* back) { cellBack_ = back; }
    void SetBlockerManager(BlockerManager* bm) { blockerManager_ = bm; }
    void SetClearConditionUi(ClearConditionUiManager* cc) { clearConditionUiMng = cc; }
    void SetOpenAudio(engine::AudioSource* source, std::array<const engine::AudioClip*, 3> clips) {
        cellOpenAudioSource_ = source;
        cellOpenAudioClipList_ = clips;
    }
    void SetStateHosts(std::array<engine::GameObject*, StageStateManager::kStateCount> hosts) {
        stateManager.goStageState = hosts;
    }

    // State machine.
    StageState State() const;
    void ChangeState(StageState ss) { stateManager.ChangeState(ss); }
    StageStateManager& StateManager() { return stateManager; }
    PlayState playState() const { return playState_; }

    // What the rest of the stage reads.
    StageInfo* stageInfo() const { return stageInfo_.get(); }
    GameStageCanvas* uiCanvas() const { return uiCanvas_; }
    GameStageEffectManager* EffectManager() const { return effectManager_; }
    ClearConditionUiManager* ClearConditionUi() const { return clearConditionUiMng; }
    ::RecommendCell* Recommend() const { return recommendCell_; }
    BlockerManager* Blockers() const { return blockerManager_; }
    const engine::Template* CellTemplate() const { return cellPref; }
    ItemDropData* ItemDrop() const { return itemDrop_; }
    engine::Random& Rand() { return rand_; }

    // Grid and geometry (world units; the board is centred on the origin, cells at z = 0).
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Null outside the board or before the grid is built.
    CellHolder* Holder(int x, int y);
    const CellHolder* Holder(int x, int y) const;
    // The cell in slot (x, y), or null.
    Cell* CellAt(int x, int y) const;
    float CellWidth() const { return cellWidth_; }
    float CellHeight() const { return cellHeight_; }
    float GetHolderLeftLine() const;
    float GetHolderBottomLine() const;
    float GetHolderLeftPosition() const;
    float GetHolderBottomPosition() const;
    float GetXPosition(int i) const;
    float GetXPosition(float i) const;
    float GetYPosition(int j) const;
    float GetYPosition(float j) const;
    // The slot under a world position, as fractions; edges count as inside. Leaves cellIndex.z.
    bool ConvPosToCellIndex(engine::Vector3 pos, engine::Vector3& cellIndex) const;

    // Neighbours of (x, y) that hold a cell of type ct, whatever the cell's state.
    int CountCells(int x, int y, CellType ct) const;
    // −mines when a mine is near, else +gems.
    int CalcHint(int x, int y) const;
    int GetRandomValue(int max) { return rand_.Next(max); }

    // Building the grid (the Init state).
    void InitStage();
    void MakeCellHolders();
    void DrawCells();
    void SetupCells();

    // Click and open.
    void CellClick(Cell* cell);
    void ClickNormalCell(Cell* cell, int x, int y);
    void AddShowCells(Cell* cell, int hint);
    void OpenNearEmptyCells(int x, int y);
    void AddEmptyCells(Cell* cell);
    void PlayCellOpenSfx(int groupCount);
    void ShowScoreEffects(Cell* cell, OpenEffectType oet);

    // Falling (through the MoveDown state).
    bool CheckLowerCellHolder(int x, int y);
    void MakeTopCell(int x);
    void MoveToCellHolder(engine::GameObject* cellObj, CellHolder* holder);
    void MoveDownMessageToUpperCell(int x, int y);
    int UpdateOpenCellHint();

    // Stage end.
    bool IsClosedCellExist() const;
    void ClickCountSaleResult(bool sold, int addClickCount);
    void OnExitGameButtonClick();
    void OnAdsGameOverPopupClosed();
    void GoResultScene();

    // Hints and bonus opens.
    std::vector<IntTwo> GetHintCellList(int count, bool exceptEmpty, bool exceptMine) const;
    void OpenRandomCells(int count);
    void OpenBonusCellsByPrevTurn(CellClearGrade ccg);
    void SelectAndOpenFromList(std::vector<IntTwo> hints, int openCount);
    void AutoOpenCells(const std::vector<IntTwo>& cells);
    void RecommendCell();
    void ClearTurnVariables();

    // Items and monsters.
    void OnUseItemSwitch();
    void OnUseItemHLineOpener(Cell* cell);
    void OnUseItemNineCells(Cell* cell);
    // True when (x, y) is on the board and a monster stands there.
    bool IsExistBlocker(int x, int y) const;
    // The monster standing on (x, y), or null.
    MonsterBlocker* BlockerAt(int x, int y) const;
    // Up to 5 random draws for a slot without a monster; writes its centre into pos (z kept).
    // Null when every draw found one taken.
    CellHolder* GetBlockerCreatePos(engine::Vector3& pos);
    // One hop attempt: on average once in moveTurn_ turns, to a random slot within moveDistance_
    // that holds a cell and no monster. True when it hopped.
    bool MoveBlocker(MonsterBlocker* blocker);
    void DropItem(Cell* cell, int addScore);

    // The state objects by kind; null before Start.
    StateOpen* OpenState() const;
    StateDelete* DeleteState() const;
    StateMoveDown* MoveDownState() const;
    StateInputWait* InputWaitState() const;
    StateItemUse* ItemUseState() const;
    StateCheckedCellOpen* CheckedCellOpenState() const;
    StateResultCalc* ResultCalcState() const;

protected:
    void Start() override;
    void Update() override;
    // Update is the state machine's step, and nothing else.
    bool UpdateIdle() const override { return stateManager.Idle(); }

private:
    // A copy of the cell template at a world position, wired to this board and its screen.
    Cell* CreateCell(engine::Vector3 position);
    // Marks every slot left without a cell once the cells have settled: its column has run dry.
    void MarkSpentSlots();
    bool InBoard(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }

    PlayState playState_ = PlayState::Playing;
    std::unique_ptr<StageInfo> stageInfo_;  // made by the Init state
    engine::Random rand_;                   // seeded from the engine's seed source
    const engine::Template* cellPref = nullptr;
    const engine::Template* spentSlotPref_ = nullptr;  // none: spent slots stay bare
    std::vector<bool> spentMarked_;                    // [x * height_ + y]: the slot has its mark
    CellbackManager* cellBack_ = nullptr;
    std::vector<CellHolder> cellHolders;  // [x, y] at x * height_ + y; never resized after MakeCellHolders
    GameStageEffectManager* effectManager_ = nullptr;
    engine::AudioSource* cellOpenAudioSource_ = nullptr;
    std::array<const engine::AudioClip*, 3> cellOpenAudioClipList_{};
    ::RecommendCell* recommendCell_ = nullptr;
    float cellWidth_ = 1;
    float cellHeight_ = 1;
    BlockerManager* blockerManager_ = nullptr;
    GameStageCanvas* uiCanvas_ = nullptr;
    ClearConditionUiManager* clearConditionUiMng = nullptr;
    StageStateManager stateManager;
    ItemDropData* itemDrop_ = nullptr;  // a row of the drop table, or null

    int width_ = 0;   // X, set when the grid is built
    int height_ = 0;  // Y (rows shown)

    struct FloodFrame {
        int x, y, next;  // next: which of the nine neighbour positions to look at
    };
    std::vector<FloodFrame> floodStack_;  // kept between floods, so a flood allocates nothing
};
