/*
 * Reduces a board to plain values that a player could see, so that decisions can be made without
 * touching the game objects. A view comes either from the running stage through FromBoard or from
 * a text picture through FromText, and both fill the same slots, addressed by x and y. The text
 * form sets only the size and the slots, leaving goal, item bar and guide at their defaults.
 * Clickable and BarHolds then answer from the stored values, so a view goes stale once the board
 * changes and has to be built anew.
 */
#include "app/cli/play/BotView.h"

#include <algorithm>
#include <charconv>

#include "board/Cell.h"
#include "board/MainBoard.h"
#include "board/StageInfo.h"
#include "engine/core/GameObject.h"
#include "scenes/StageSceneBuilder.h"
#include "stage/BaseItem.h"
#include "stage/GameStageCanvas.h"
#include "stage/GameStageItemManager.h"
#include "stage/StageItemButton.h"
#include "stage/TutorialUiManager.h"

namespace cli {

BotView BotView::FromBoard(const MainBoard& board) {
    BotView v;
    v.width_ = board.Width();
    v.height_ = board.Height();
    v.slots_.resize(static_cast<std::size_t>(v.width_ * v.height_));
    for (int x = 0; x < v.width_; ++x)
        for (int y = 0; y < v.height_; ++y) {
            Slot& s = v.At(x, y);
            s.blocked = board.IsExistBlocker(x, y);
            const Cell* cell = board.CellAt(x, y);
            if (!cell)
                continue;
            s.present = true;
            s.open = cell->IsOpen();
            s.checked = !s.open && cell->IsChecked();
            // A closed cell is stored with hint 0, not its real value, so nothing hidden leaks
            // into the view; readers must look at `open` before they use the hint.
            s.hint = s.open ? cell->Hint() : 0;
        }
    // The goal counter: what is still to find.
    if (const StageInfo* si = board.stageInfo())
        v.minesWanted = std::max(0, si->GoalMine() - si->FindMine());
    const GameStageCanvas* canvas = board.uiCanvas();
    // Without a canvas the view ends here, with the bar, the selection and the guide left at their
    // defaults.
    if (!canvas)
        return v;
    if (const GameStageItemManager* bar = canvas->ItemManager()) {
        // Item_ID_Max is the end mark and is not asked for. activeInHierarchy also leaves out a
        // button whose parent is hidden, which its own active flag would not show.
        for (int id = static_cast<int>(ItemID::Item_ID_Check); id < static_cast<int>(ItemID::Item_ID_Max); ++id) {
            const StageItemButton* button = bar->GetItemButton(static_cast<ItemID>(id));
            if (button && button->gameObject().activeInHierarchy())
                v.barItems.push_back(static_cast<ItemID>(id));
        }
        if (const BaseItem* item = bar->SelectedItem())
            v.selected = item->ID();
    }
    // The step's data stands for what its finger, hole and caption show.
    if (const TutorialData* step = canvas->TutorialUi()->CurrentStep()) {
        const auto shown = [&](const char* path) { return canvas->gameObject().FindChild(path)->activeInHierarchy(); };
        Guide g;
        g.ends = step->nextStepEvent_;
        // The finger stays unset when the step hides it, even though the step may still name a
        // cell.
        if (!step->hideTouchHere_)
            g.finger = step->clickCell_;
        g.item = step->itemId_;
        g.nextShown = shown(StageSceneBuilder::kTutorialNextPath);
        g.skipShown = shown(StageSceneBuilder::kTutorialSkipPath);
        v.guide = g;
    }
    return v;
}

std::optional<BotView> BotView::FromText(std::string_view picture, std::string& error) {
    std::vector<std::vector<std::string_view>> rows;
    std::size_t start = 0;
    // Using <= lets the last line through without a closing newline: "1 #\n# #" has 7 characters,
    // the second line ends at 7, start becomes 8 and the loop stops. Lines without words are
    // dropped, so blank lines add no rows and are not counted in the row number of an error.
    while (start <= picture.size()) {
        std::size_t end = picture.find('\n', start);
        if (end == std::string_view::npos)
            end = picture.size();
        std::string_view line = picture.substr(start, end - start);
        start = end + 1;
        std::vector<std::string_view> words;
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && line[i] == ' ')
                ++i;
            std::size_t j = i;
            while (j < line.size() && line[j] != ' ')
                ++j;
            if (j > i)
                words.push_back(line.substr(i, j - i));
            i = j;
        }
        if (!words.empty())
            rows.push_back(std::move(words));
    }
    BotView v;
    v.height_ = static_cast<int>(rows.size());
    // The first row sets the width, and the others must match it.
    v.width_ = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    v.slots_.resize(static_cast<std::size_t>(v.width_ * v.height_));
    for (int r = 0; r < v.height_; ++r) {
        if (static_cast<int>(rows[r].size()) != v.width_) {
            error = "row " + std::to_string(r + 1) + " has another width";
            return std::nullopt;
        }
        // The picture is written top row first while y grows upwards: of three rows, r 0 becomes y
        // 2 and r 2 becomes y 0.
        const int y = v.height_ - 1 - r;
        for (int x = 0; x < v.width_; ++x) {
            const std::string_view w = rows[r][x];
            Slot& s = v.At(x, y);
            if (w == ".")
                continue;
            s.present = true;
            if (w == "#")
                continue;
            if (w == "F") {
                s.checked = true;
                continue;
            }
            if (w == "M") {
                s.blocked = true;
                continue;
            }
            int hint = 0;
            const auto res = std::from_chars(w.data(), w.data() + w.size(), hint);
            // A number means an open cell, with 0 as an open cell without a hint value. "9", "1a"
            // and "+1" are refused.
            if (res.ec != std::errc() || res.ptr != w.data() + w.size() || hint < -8 || hint > 8) {
                error = "'" + std::string(w) + "' is no slot";
                return std::nullopt;
            }
            s.open = true;
            s.hint = hint;
        }
    }
    return v;
}

bool BotView::BarHolds(ItemID id) const {
    return std::find(barItems.begin(), barItems.end(), id) != barItems.end();
}

// The bounds test must come before At. In the text form only "#" passes: "." has no cell, "F" is
// marked, "M" is blocked and a number is already open.
bool BotView::Clickable(int x, int y) const {
    if (!InBoard(x, y))
        return false;
    const Slot& s = At(x, y);
    return s.present && !s.open && !s.checked && !s.blocked;
}

}  // namespace cli
