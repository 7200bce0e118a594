// The stage screen over the board: stage number, clicks, goals, score, item bar and banners; it
// gates every press on a cell before the board sees it and converts positions between the board's
// world and the interface.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "board/MainBoard.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/Camera.h"
#include "engine/ui/Text.h"
#include "game/IGoodsReceiver.h"
#include "stage/DragHandler.h"
#include "stage/EffectType.h"
#include "stage/IEffectOwner.h"
#include "tables/GameTypes.h"
#include "tables/ValueTypes.h"

class Cell;
class ClearConditionUiManager;
class ClickCountSaleWindow;
class GameStageEffectManager;
class GameStageItemManager;
class GoalWindow;
class PauseWindow;
class PerfectTurn;
class ScoreManager;
class ShopBackground;
class StageInfo;
class TutorialUiManager;
class UiTranslator;

class GameStageCanvas : public engine::Component, public IEffectOwner, public IGoodsReceiver {
public:
    // Scene wiring, set before the board starts.
    void SetCamera(engine::Camera* camera) { camera_ = camera; }
    void SetTexts(engine::Text* stageLevel, engine::Text* realScore) {
        stageLevel_ = stageLevel;
        realScore_ = realScore;
    }
    void SetScoreManager(ScoreManager* sm) { scoreManager_ = sm; }
    void SetClearConditionUi(ClearConditionUiManager* cc) { clearConditionUiManager_ = cc; }
    // The mine warning banner: an object with an animator (and an AnimationEffect to report).
    void SetMineWarning(engine::GameObject* warning, std::string state = "MineWarning") {
        mineWarning_ = warning;
        mineWarningState_ = std::move(state);
    }
    void SetPerfectTurn(PerfectTurn* pt) { perfectTurn_ = pt; }
    void SetItemManager(GameStageItemManager* items) { stageItemManager_ = items; }
    void SetGoalWindow(GoalWindow* gw) { goalWindow_ = gw; }
    void SetTutorialUi(TutorialUiManager* tu) { tutorialUiManager_ = tu; }
    void SetSaleWindow(ClickCountSaleWindow* sw) { clickCountSaleWindow_ = sw; }
    void SetPauseWindow(PauseWindow* pw) { pauseWindow_ = pw; }
    void SetShopWindow(ShopBackground* shop) { shopBackground_ = shop; }
    void SetBannerTemplates(const engine::Template* stageComplete, const engine::Template* outOfMoves,
                            const engine::Template* closing) {
        StageCompletePref_ = stageComplete;
        OutOfMovesPref_ = outOfMoves;
        ClosingFxPref_ = closing;
    }
    void SetButtonClickSound(engine::AudioSource* sound) { buttonClickSound_ = sound; }
    void SetEffectManager(GameStageEffectManager* fx) { effectMng_ = fx; }

    // Called by the board when it starts, before its first state.
    void Init(MainBoard* mb);
    // Called by the Init state once the stage record exists.
    void InitUI(StageInfo& stageInfo);
    void UpdateUI(StageInfo& si);
    void ShowGoalWindow(StageInfo& stageInfo);

    // Presses on cells, routed here by the cells.
    void CellBeginDrag(Cell* cell);
    void CellDrag();
    void CellEndDrag();
    void CellClick(Cell* cell);
    bool CheckCellClick(Cell* cell);

    // Banners.
    void ShowMineWarning();
    void ShowFxCellClearGrade(MainBoard::CellClearGrade grade);
    void ShowStageComplete();
    void ShowFxOutOfMoves();
    void ShowFxClosing();
    void ShowFxFinalScore();

    void OnDestroyEffectObject(EffectType et, int eVal) override;

    // Goods bought in the shop during the stage: items into the bar, clicks while it is played.
    bool CanReceiveGoods(GoodsType gt, int idValue) const override;
    void ReceiveGoods(GoodsType gt, int idValue, int count) override;

    // Positions.
    engine::Vector3 ConvGameWorldPosToUIPos(engine::Vector3 p) const;
    engine::Vector3 ConvUIPosToGameWorldPos(engine::Vector3 p) const;
    engine::Vector3 ConvScreenPosToUIPos(engine::Vector3 p) const;
    // The board-world position of the interface object of that name (an active one first);
    // (0, 0, 0) when there is none.
    engine::Vector3 GetPositionUiObject(std::string_view name) const;

    // Forwarders to the board and the stage record.
    void AutoOpenCells(const std::vector<IntTwo>& cells);
    void OpenCheckCells();
    void SafeOpenHorizontalCellsByItem(Cell* cell);
    void SafeOpenCellOfNineCells(Cell* cell);
    void ItemUseLog(ItemID id);

    // Every translator of an active text under the screen, in drawing order; the language
    // window refreshes them when the player picks another language.
    std::vector<UiTranslator*> GetAllUiTranslator() const;
    // Moves obj next to the tutorial overlay among the overlay's siblings (under the overlay's
    // parent, keeping its world position): just below it when `down`, else just above it.
    void ChangeSiblingWithTutorialManager(engine::GameObject* obj, bool down);

    // Buttons.
    // The back button and the device's back key: the pause window.
    void OnBackButtonPress();
    void ShowShopWindow();
    // Testers' shortcut: 100 gold, in a development build only.
    void OnGoldUpButtonClick();
    void PlayButtonClickSound();

    MainBoard* mainBoard() const { return mainBoard_; }
    ClickCountSaleWindow* SaleWindow() const { return clickCountSaleWindow_; }
    PauseWindow* Pause() const { return pauseWindow_; }
    ShopBackground* Shop() const { return shopBackground_; }
    GoalWindow* Goal() const { return goalWindow_; }
    ClearConditionUiManager* ClearConditionUi() const { return clearConditionUiManager_; }
    GameStageEffectManager* EffectMng() const { return effectMng_; }
    ScoreManager* Score() const { return scoreManager_; }
    GameStageItemManager* ItemManager() const { return stageItemManager_; }
    TutorialUiManager* TutorialUi() const { return tutorialUiManager_; }
    DragHandler& Drag() { return dragHandler_; }
    bool UpdatingUI() const { return updateUI_; }
    // Canvas units per world unit as the board's camera shows it now (128 at the reference view).
    engine::Vector2 WorldRatio() const;
    engine::Vector2 ScreenRatio() const { return {screenRatioX_, screenRatioY_}; }
    float GameWorldToCanvasWorldPosRatio() const { return gameWorldToCanvasWorldPosRatio_; }

protected:
    void OnDestroy() override;

private:
    engine::Routine Refresh();
    // A copy of a banner template under the screen at local zero, scale 1.
    engine::GameObject* ShowBanner(const engine::Template* tpl);
    bool InputWait() const;
    // The board's stage record, or the one InitUI was given.
    StageInfo* Record() const;

    engine::Camera* camera_ = nullptr;
    engine::Vector2 resolution_{720, 1280};
    engine::Text* stageLevel_ = nullptr;
    engine::Text* realScore_ = nullptr;
    ScoreManager* scoreManager_ = nullptr;
    ClearConditionUiManager* clearConditionUiManager_ = nullptr;
    engine::GameObject* mineWarning_ = nullptr;
    std::string mineWarningState_ = "MineWarning";
    PerfectTurn* perfectTurn_ = nullptr;
    GameStageItemManager* stageItemManager_ = nullptr;
    GoalWindow* goalWindow_ = nullptr;
    TutorialUiManager* tutorialUiManager_ = nullptr;
    ClickCountSaleWindow* clickCountSaleWindow_ = nullptr;
    const engine::Template* StageCompletePref_ = nullptr;
    const engine::Template* OutOfMovesPref_ = nullptr;
    const engine::Template* ClosingFxPref_ = nullptr;
    PauseWindow* pauseWindow_ = nullptr;
    ShopBackground* shopBackground_ = nullptr;
    engine::AudioSource* buttonClickSound_ = nullptr;
    GameStageEffectManager* effectMng_ = nullptr;
    DragHandler dragHandler_{500};
    MainBoard* mainBoard_ = nullptr;
    StageInfo* stageInfo_ = nullptr;  // the board's record, from InitUI
    float screenRatioX_ = 1;
    float screenRatioY_ = 1;
    float canvasGameWorldPosX_ = 0;
    float canvasGameWorldPosY_ = 0;
    float gameWorldToCanvasWorldPosRatio_ = 52.2f;
    bool updateUI_ = false;
    bool refreshing_ = false;    // the refresh routine runs
    int shownRealScore_ = -1;    // what realScore_ shows, so the refresh sets it only on change
};
