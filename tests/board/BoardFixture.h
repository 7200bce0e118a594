// The board tests' fixture: a headless engine, the game manager reading a one-stage level table
// written from a text picture, and the real stage scene. Tests click cells through the event
// system, step the virtual clock and read back what a player sees.
//
// A picture lists the stage's cell supply row by row from the top ('G' gem, 'M' mine, '.' empty);
// its bottom `rows` rows are the board at the start, the rows above come in as cells are cleared.
#pragma once
#include <gtest/gtest.h>

#include <optional>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/MainBoard.h"
#include "engine/core/Debug.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Template.h"
#include "engine/core/WeakRef.h"
#include "game/AdsSdk.h"
#include "tables/GameTypes.h"
#include "tables/ItemData.h"
#include "tables/ValueTypes.h"
#include "tests/support/HeadlessGame.h"

class Cell;
class GameStageCanvas;
class GameManager;
class StageInfo;

namespace boardtest {

struct Level {
    int clicks = 30;
    int gem = 0;   // goals; 0 = none
    int mine = 0;
    int point = 100000;  // a goal out of reach keeps the stage going until the clicks run out
    int mineDamage = 3;
    int badCheck = 2;
    int star1 = 1000, star2 = 2000, star3 = 3000;
    int startOpen = 0;
    int recommendSec = 0;
    int dropItemId = 0;
    int rows = 0;  // rows shown; 0 = every row of the picture
    float cellScale = 0;  // the cell size in world units; 0 = the scene's cell template
    // Extra table files (name -> text), such as "ItemDropTbl.csv".
    std::vector<std::pair<std::string, std::string>> tables;
    // What the player owns when the stage starts (a count of 0 is an owned kind without units).
    std::vector<ItemData> items;
    bool won = false;  // the player already holds a record of the stage
};

// An advertising SDK whose interstitial is loaded while `available`, and closes on demand;
// `asked` counts the questions whether one is loaded, `shown` the interstitials shown.
class FakeAds final : public AdsSdk {
public:
    bool IsInterstitialLoaded() const override {
        ++asked;
        return available;
    }
    void ShowInterstitial() override { ++shown; }
    void Close() {
        if (onInterstitialClosed)
            onInterstitialClosed();
    }
    bool available = true;
    mutable int asked = 0;
    int shown = 0;
};

class BoardFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new engine, data folder and log, for the next case of a table.
    void Fresh() {
        TearDown();
        SetUp();
        log_->Clear();
    }
    // Writes the level's tables, loads the stage scene and runs until the goal window shows.
    void StartStage(std::string_view picture, const Level& lv = {});
    // Taps the goal window (taken in the next frame).
    void TapGoalWindow();
    // Taps the goal window and runs until the board waits for the first click.
    void BeginPlay();
    // As the player does it: press and release on the cell; the frame that delivers them is run.
    void Click(int x, int y);
    // Press on the cell, keep it pressed for `seconds`, then release.
    void Hold(int x, int y, double seconds);
    // A long press that flags (or unflags) the cell when the player owns the check flag.
    void Flag(int x, int y) { Hold(x, y, 0.55); }
    void GiveItem(ItemID id, int count = 1);
    // Press and release on the item's button in the bar; false when the bar shows no such button.
    bool TapItem(ItemID id);
    // From now, frame by frame: the game time at which each cell is first seen open (-1 if never).
    std::vector<double> OpenTimes(const std::vector<IntTwo>& cells, double maxSeconds = 2);
    // Names of the clips the board's open sound played, in order.
    std::vector<std::string> OpenSounds() const;
    // Live objects of that name (not being destroyed).
    int CountObjects(std::string_view name) const;
    // The board's state after each of the next `frames` frames.
    std::vector<StageState> StatesPerFrame(int frames);
    // The states the board passes through (each change once) until it is in `last` with nothing
    // pending, or the time runs out.
    std::vector<StageState> StatesUntil(StageState last, double maxSeconds = 10);
    // The score's changes (game time, amount) until the board is in `last` with nothing pending.
    std::vector<std::pair<double, int>> PointChangesUntil(StageState last, double maxSeconds = 10);
    // Frames until the board's current state is `s` (no change pending); false on timeout.
    bool RunUntilState(StageState s, double maxSeconds = 10);
    // Frames until the board waits for input with nothing pending.
    bool RunUntilInput(double maxSeconds = 10) { return RunUntilState(StageState::InputWait, maxSeconds); }
    void RunFor(double seconds) { Runner().RunFor(seconds); }
    void StepFrame() { Runner().StepFrame(); }

    // What the player sees, rows from the top: '#' closed, 'F' closed and marked, '.' no cell,
    // the hint of an open cell ("0", "3", "-2"); tokens separated by one blank.
    std::string Seen() const;
    // What lies under the cells, rows from the top ('G', 'M', '.' empty, ' ' no cell).
    std::string Contents() const;

    MainBoard& Board() const { return *board_; }
    // The stage scene has been left (its board is gone).
    bool BoardGone() const { return !boardLife_; }
    // Frames until the result scene is loaded; false on timeout.
    bool RunUntilResult(double maxSeconds = 10);
    GameStageCanvas& Canvas() const { return *canvas_; }
    StageInfo& Info() const;
    Cell* CellAt(int x, int y) const;
    GameManager& Manager() const { return *gm_; }
    engine::HeadlessRunner& Runner() { return game_.Runner(); }
    double Now() const;

    // Debug-log lines (the game's logger lines included) that contain `part`.
    int Logged(std::string_view part) const;
    // Every captured line, for a failure message.
    std::string LogText() const;

    FakeAds* ads_ = nullptr;  // owned by the ads manager
    std::vector<std::string> scenesLoaded_;  // names of marker objects of later scenes

private:
    std::unique_ptr<engine::Template> scaledCell_;
    testsupport::HeadlessGame game_;
    std::optional<engine::DebugLogCapture> log_;  // of the game's engine, once started
    GameManager* gm_ = nullptr;
    MainBoard* board_ = nullptr;
    engine::WeakRef<MainBoard> boardLife_;
    GameStageCanvas* canvas_ = nullptr;
};

}  // namespace boardtest
