/*
 * Turns live stage and player objects into plain JSON values and joins them into one output line.
 * The two Capture overloads copy what they read and keep no pointers, so Line needs neither the
 * scene nor the game manager and can run after the scene is gone. A part that is absent while
 * capturing leaves its defaults in place.
 */
#include "app/cli/play/PlayReport.h"

#include <cassert>

#include "board/Cell.h"
#include "board/CellHolder.h"
#include "board/MainBoard.h"
#include "board/StageInfo.h"
#include "game/GameManager.h"
#include "game/StageResultInfo.h"
#include "stage/BlockerManager.h"
#include "stage/GameStageCanvas.h"
#include "stage/MonsterBlocker.h"
#include "stage/TutorialUiManager.h"

namespace cli {

PlayReport::Json PlayReport::Result(const StageResultInfo& r) {
    return Json{{"stage", r.stage_},
                {"starCount", r.starCount_},
                {"score", r.score_},
                {"elapsTick", r.elapsTick_},
                {"findGem", r.findGem_},
                {"findMine", r.findMine_},
                {"explodeMine", r.explodeMine_},
                {"clickCount", r.clickCount_},
                {"success", r.success_},
                {"buyClickCount", r.buyClickCount_}};
}

// Without stage info both counts stay 0, and without a canvas the tutorial reads as 0 steps and
// unfinished. The monster manager has no such fallback: the board must have one.
PlayReport::BoardState PlayReport::Capture(const MainBoard& board) {
    BoardState s;
    if (const StageInfo* si = board.stageInfo()) {
        s.remainClickCount = si->RemainClickCount();
        s.turns = si->Turns();
    }
    // Row 0 of the output is the top row: with a height of 3, s.board[0] holds y = 2 and
    // s.board[2] holds y = 0.
    for (int y = board.Height() - 1; y >= 0; --y) {
        Json row = Json::array();
        for (int x = 0; x < board.Width(); ++x) {
            const Cell* cell = board.CellAt(x, y);
            if (!cell) {
                // The null keeps the slot's place, so an entry's index in its row is its x.
                row.push_back(nullptr);
                continue;
            }
            // Type and hint are written for closed cells too, so the report tells more than a
            // player sees.
            row.push_back(Json{{"type", std::string(Name(cell->Type()))},
                               {"open", cell->IsOpen()},
                               {"hint", cell->Hint()},
                               {"checked", cell->IsChecked()}});
        }
        s.board.push_back(std::move(row));
    }
    // A dying monster still plays its death on its slot, but is out of the stage.
    assert(board.Blockers() && "a stage scene's board has its monster manager");
    for (const MonsterBlocker* m : board.Blockers()->ActiveBlockers())
        if (!m->IsDying())
            s.monsters.push_back(
                Json{{"id", m->Id()}, {"x", m->cellHolder()->X()}, {"y", m->cellHolder()->Y()}, {"life", m->Life()}});
    if (const GameStageCanvas* canvas = board.uiCanvas()) {
        s.tutorialSteps = canvas->TutorialUi()->StepsEntered();
        s.tutorialFinished = canvas->TutorialUi()->Finished();
    }
    return s;
}

PlayReport::PlayerState PlayReport::Capture(const GameManager& gm) {
    PlayerState p;
    for (const ItemData& item : gm.PlayerItemList())
        p.items.push_back(Json{{"itemid", static_cast<int>(item.itemId_)}, {"itemcount", item.count_}});
    p.gold = gm.Player().Gold();
    return p;
}

// The JSON type keeps insertion order, so the order of these assignments is the order of the keys
// in the output. A null `log` leaves its key out, while an empty one gives an empty array.
std::string PlayReport::Line(const std::optional<StageResultInfo>& result, const BoardState& state,
                             const PlayerState& player, const std::vector<std::string>* log) {
    Json out = Json::object();
    out["result"] = result ? Result(*result) : Json(nullptr);
    out["remainClickCount"] = state.remainClickCount;
    out["turns"] = state.turns;
    out["board"] = state.board;
    out["items"] = player.items;
    out["gold"] = player.gold;
    out["monsters"] = state.monsters;
    out["tutorial"] = Json{{"steps", state.tutorialSteps}, {"finished", state.tutorialFinished}};
    if (log)
        out["log"] = *log;
    // Log lines carry table text, which need not be UTF-8.
    return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace cli
