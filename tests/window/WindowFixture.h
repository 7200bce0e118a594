// The real window build, on the X display xvfb-run gives the test, played with the mouse: SDL mouse
// events at the screen places of what the game shows. Frames run on the virtual clock, one per
// step, so a run is fast and the same every time.
#pragma once
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/window/WindowGame.h"
#include "engine/core/Vector2.h"
#include "game/GameManager.h"
#include "tables/GameTypes.h"
#include "tests/support/TempFolder.h"

namespace engine {
class GameObject;
class UiElement;
}  // namespace engine
class Cell;
class GameStageCanvas;
class GameStageItemManager;
class MainBoard;
class StageItemButton;
class TutorialUiManager;

class WindowFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    WindowFixture() : temp_("window") {}
    // The window on a fresh profile in the temp folder: seed 1, software renderer, 360 x 640.
    void SetUp() override;

    std::filesystem::path Profile() const { return temp_.Path() / "profile"; }
    GameManager* Manager() { return game_.Session().Manager(); }
    double Now() { return game_.Session().engine().clock().unscaledTime(); }
    bool SceneLoaded(SceneState s) const;

    // Frames until the predicate holds; false when `seconds` of game time pass first.
    bool StepUntil(const std::function<bool()>& ready, double seconds);
    void StepFor(double seconds);

    // A viewport pixel (origin bottom-left) as a window point (origin top-left), the inverse of
    // what the window does with the mouse's position.
    SDL_Point WindowPoint(engine::Vector2 screen);
    void PushMouse(Uint32 type, SDL_Point at);
    // The mouse moves there, presses and lets go, a frame apart.
    void Click(engine::Vector2 screen);
    // The mouse pressed there and held `seconds` before it lets go.
    void LongPress(engine::Vector2 screen, double seconds);
    // Whether the pointer at that screen point would hit `target` (or one of its children).
    ::testing::AssertionResult PointerHits(engine::Vector2 screen, const engine::GameObject& target);
    // A click on an interface element, after checking that it is the one the pointer would hit.
    void ClickElement(const engine::UiElement* element, const char* what);

    // The start-up's entry scene, then the map once its fade-in is over.
    void ReachMap();
    // From the map's shortcut of `stage` through the brief's start button (and the tip, when the
    // stage has one) to the stage, whose goal window is tapped away.
    void EnterStage(int stage);
    // The map built again, as after a result, so that it shows the level and records as they now are.
    void RevisitMap();

    MainBoard* Board();
    GameStageCanvas* StageCanvas();
    bool StageEnded();
    bool WaitsForInput();
    bool SaleOpen();
    const engine::UiElement* StageElement(const char* path);
    void WaitForInput();

    // Where the cell is drawn, checked to be the cell the pointer hits there.
    engine::Vector2 CellPoint(const Cell& cell);
    void TapCell(const Cell& cell) { Click(CellPoint(cell)); }

    GameStageItemManager* Items();
    StageItemButton* ButtonOf(ItemID id);
    // A click on the item bar's button of that item ("ItemBar/Item<id>").
    void TapItem(ItemID id);

    TutorialUiManager* Tutorial();
    // A tutorial step is on the screen with its contents laid out (they come after a moment of
    // plain dimming, the skip button last).
    bool TutorialStepReady();

    // The window's frame as DEEPFOLD_SHOTS/name.png; nothing when the variable is unset.
    void Shot(const std::string& name);

    testsupport::TempFolder temp_;
    std::vector<std::string> extraArgs_;  // more command-line words, set before SetUp
    window::WindowGame game_;
};
