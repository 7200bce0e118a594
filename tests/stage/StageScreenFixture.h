// The stage screen's fixture: a headless engine, the game manager reading a small one-stage table
// set written for the test, and the real stage scene. Cells are pressed through the event system.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/MainBoard.h"
#include "engine/core/HeadlessRunner.h"
#include "tables/ItemData.h"
#include "tests/support/HeadlessGame.h"

class Cell;
class ClickCountSaleWindow;
class GameManager;
class GameStageCanvas;
class StageInfo;

namespace stagetest {

struct Stage {
    int clicks = 20;
    int gem = 1;  // a goal left open, so that a turn does not end the stage
    int mine = 0;
    int point = 0;
    // The cells, rows from the top: 'G' gem, 'M' mine, '.' empty. Every row is shown.
    std::vector<std::string> picture{"....", "....", "..G.", "M..."};
    // Extra tables by file name ("ClickCountSaleTbl.csv").
    std::vector<std::pair<std::string, std::string>> tables;
    // What the player owns when the stage starts.
    std::vector<ItemData> items;
    int gold = 0;
};

class StageScreenFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the tables, loads the stage scene and runs until the goal window shows.
    void StartStage(const Stage& s = {});
    // Taps the goal window and runs until the board waits for the first click.
    void BeginPlay();
    bool RunUntilState(StageState s, double maxSeconds = 10);
    // Press on cell (x, y), hold it for `seconds`, release; the delivering frame is run.
    void Hold(int x, int y, double seconds);
    void Click(int x, int y) { Hold(x, y, 0); }
    void Press(engine::Vector2 screen);
    // The screen position of an interface object under the canvas, by path.
    engine::Vector2 ScreenOf(std::string_view path) const;

    engine::HeadlessRunner& Runner() { return game_.Runner(); }
    MainBoard& Board() const { return *board_; }
    GameStageCanvas& Canvas() const { return *canvas_; }
    StageInfo& Info() const;
    Cell* CellAt(int x, int y) const;
    GameManager& Manager() const { return *gm_; }
    engine::GameObject* UiObject(std::string_view path) const;

private:
    testsupport::HeadlessGame game_;
    GameManager* gm_ = nullptr;
    MainBoard* board_ = nullptr;
    GameStageCanvas* canvas_ = nullptr;
};

}  // namespace stagetest
