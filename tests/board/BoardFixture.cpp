/*
 * Runs a real stage scene from a text picture so that tests can play it and read back what
 * happened. StartStage turns the picture into level tables, loads the scene and leaves the board
 * waiting in Init; BeginPlay then taps the goal window away and waits for input. After that, taps
 * go through the event system at screen positions, and the waiting helpers advance frames while
 * sampling the board. Helpers that read the board need StartStage to have succeeded, since they
 * use the pointers it stores.
 */
#include "tests/board/BoardFixture.h"

#include "board/Cell.h"
#include "board/StageInfo.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "game/AdsManager.h"
#include "game/GameManager.h"
#include "scenes/StageSceneBuilder.h"
#include "scenes/templates/CellTemplate.h"
#include "stage/GameStageCanvas.h"
#include "stage/GameStageItemManager.h"
#include "stage/StageItemButton.h"
#include "util/TextFormat.h"

namespace boardtest {
namespace {

constexpr std::uint64_t kSeed = 20260507;

// Splits a picture into rows, dropping spaces and blank lines, so pictures can be indented and
// spaced freely. For example, "G .\n\n. M" gives "G." and ".M". The last row needs no newline.
std::vector<std::string> Rows(std::string_view picture) {
    std::vector<std::string> rows;
    std::string row;
    for (char c : picture) {
        if (c == '\n') {
            if (!row.empty())
                rows.push_back(row);
            row.clear();
        } else if (c != ' ') {
            row += c;
        }
    }
    if (!row.empty())
        rows.push_back(row);
    return rows;
}

}  // namespace

void BoardFixture::SetUp() {
    game_.Start(kSeed);
    log_.emplace();
}

// Undoes SetUp in reverse order, so the log capture ends before the game stops.
void BoardFixture::TearDown() {
    log_.reset();
    game_.Stop();
}

// The tables must be written before the scene change, because the stage is built from them. A
// failed ASSERT returns from this function only, so the calling test still runs on unless it
// checks for a fatal failure.
void BoardFixture::StartStage(std::string_view picture, const Level& lv) {
    const std::vector<std::string> rows = Rows(picture);
    ASSERT_FALSE(rows.empty());
    const int width = static_cast<int>(rows.front().size());
    const int supply = static_cast<int>(rows.size());
    // The picture may be taller than the visible board. Six picture rows with lv.rows at 4 give Y
    // 4 and YMax 6, and the top two rows wait above as supply.
    const int shown = lv.rows > 0 ? lv.rows : supply;

    // Every gem and mine is a start cell, so the layout places exactly the picture.
    std::string cells = "Stage,X,Y,CellType\n";
    int gems = 0;
    int mines = 0;
    for (int r = 0; r < supply; ++r) {
        ASSERT_EQ(static_cast<int>(rows[r].size()), width) << "picture row " << r;
        for (int x = 0; x < width; ++x) {
            const char c = rows[r][static_cast<std::size_t>(x)];
            // Pictures read top down but supply counts from the bottom: with three rows, r = 0
            // becomes n = 2 and r = 2 becomes n = 0.
            const int n = supply - 1 - r;  // position in the column's supply, 0 at the bottom
            if (c == 'G' || c == 'M') {
                cells += "1," + std::to_string(x) + "," + std::to_string(n) + "," + (c == 'G' ? "Gem" : "Mine") + "\n";
                // These totals become GemMax and MineMax, so the level's limits match the start
                // cells exactly.
                ++(c == 'G' ? gems : mines);
            }
        }
    }
    game_.WriteTable("StageInitCellTbl.csv", cells);
    const std::string level =
        "Stage,X,Y,YMax,Gem,GemMax,GemPct,Mine,MineMax,MinePct,MineDamage,BadCheck,Click,Score,Star1,Star2,Star3,"
        "RewardId,DropItemId,StartOpen,RecommendWaitSec\n" +
        TextFormat::Format("1,{0},{1},{2},{3},{4},0,{5},{6},0,{7},{8},{9},{10},{11},{12},{13},0,{14},{15},{16}\n",
                           width, shown, supply, lv.gem, gems, lv.mine, mines, lv.mineDamage, lv.badCheck, lv.clicks,
                           lv.point, lv.star1, lv.star2, lv.star3, lv.dropItemId, lv.startOpen, lv.recommendSec);
    game_.WriteTable("LevelTbl.csv", level);
    // Written last, so a test's own table of the same name comes after the generated one.
    for (const auto& [file, text] : lv.tables)
        game_.WriteTable(file, text);

    // The entry scene's manager with its ads controller, then the stage scene.
    engine::GameObject* gmObj = engine::GameObject::Create("Game Manager");
    gm_ = gmObj->AddComponent<GameManager>();
    AdsManager* ads = gmObj->AddComponent<AdsManager>();
    auto fake = std::make_unique<FakeAds>();
    // Ownership moves to the ads controller on the next line; ads_ only observes the fake and is
    // valid no longer than the fake itself.
    ads_ = fake.get();
    ads->UseSdk(std::move(fake));
    gm_->SetSelectedStage(1);
    gm_->PlayerItemList().assign(lv.items.begin(), lv.items.end());
    if (lv.won)
        gm_->PlayerRecordList().push_back({1, 1, lv.star1});
    engine::SceneManager::AddScene(2, "GameStage", &StageSceneBuilder::Build);
    engine::SceneManager::AddScene(3, "Result", [] { engine::GameObject::Create("ResultScene"); });
    gm_->ChangeScene(SceneState::SS_Entry, SceneState::SS_GameStage);

    if (lv.cellScale > 0) {
        const float s = lv.cellScale;
        // Builds the normal cell and then scales its root. The scale is captured by value because
        // the builder runs after this block has ended.
        scaledCell_ = std::make_unique<engine::Template>(CellTemplate::kName, [s](engine::GameObject& root) {
            CellTemplate::Get().Build(root);
            root.transform().SetLocalScale({s, s, 1});
        });
    }
    // The board appears only once the scene has loaded, so each check looks it up again. Requiring
    // no next state means Init is settled rather than about to be left.
    const bool built = Runner().RunUntil(
        [this] {
            engine::GameObject* b = engine::GameObject::Find(StageSceneBuilder::kBoardName);
            board_ = b ? b->GetComponent<MainBoard>() : nullptr;
            // Before the board starts, which is when it reads its cell template.
            if (board_ && scaledCell_ && board_->State() == StageState::None)
                board_->SetCellTemplate(scaledCell_.get());
            return board_ && board_->State() == StageState::Init && board_->StateManager().Next() == StageState::None;
        },
        2);
    ASSERT_TRUE(built) << "the board did not reach Init";
    boardLife_ = board_;
    canvas_ = engine::GameObject::Find(StageSceneBuilder::kCanvasName)->GetComponent<GameStageCanvas>();
    ASSERT_NE(board_->stageInfo(), nullptr);
}

// Sends press and release without advancing a frame, so the caller has to run frames before the
// tap can show its effect.
void BoardFixture::TapGoalWindow() {
    // The goal window covers the screen.
    engine::EventSystem* es = engine::EventSystem::Current();
    es->PointerDown({360, 640});
    es->PointerUp({360, 640});
}

void BoardFixture::BeginPlay() {
    TapGoalWindow();
    ASSERT_TRUE(RunUntilInput()) << "the first turn did not start; state " << StateText(board_->State());
}

// Press and release arrive with no frame between them, which makes this a short click; the single
// frame afterwards lets the board react.
void BoardFixture::Click(int x, int y) {
    const engine::Vector2 p =
        engine::EventSystem::WorldToScreen({board_->GetXPosition(x), board_->GetYPosition(y), 0});
    engine::EventSystem* es = engine::EventSystem::Current();
    es->PointerDown(p);
    es->PointerUp(p);
    Runner().StepFrame();
}

// Unlike Click, frames run between press and release, so the board sees the pointer held down for
// the given time.
void BoardFixture::Hold(int x, int y, double seconds) {
    const engine::Vector2 p =
        engine::EventSystem::WorldToScreen({board_->GetXPosition(x), board_->GetYPosition(y), 0});
    engine::EventSystem* es = engine::EventSystem::Current();
    es->PointerDown(p);
    Runner().RunFor(seconds);
    es->PointerUp(p);
    Runner().StepFrame();
}

// BoardGone is tested first so that a destroyed board is never read. It also ends the wait early,
// and the final test turns that case into false.
bool BoardFixture::RunUntilState(StageState s, double maxSeconds) {
    return Runner().RunUntil(
        [&] { return BoardGone() || (board_->State() == s && board_->StateManager().Next() == StageState::None); },
        maxSeconds) &&
           !BoardGone();
}

// Does not touch the board, so it still works once the stage scene has been replaced.
bool BoardFixture::RunUntilResult(double maxSeconds) {
    return Runner().RunUntil([&] { return CountObjects("ResultScene") == 1; }, maxSeconds);
}

// Gives one entry per frame, repeats included, unlike StatesUntil. The board must outlive all the
// frames, as it is read without a check.
std::vector<StageState> BoardFixture::StatesPerFrame(int frames) {
    std::vector<StageState> seen;
    for (int i = 0; i < frames; ++i) {
        Runner().StepFrame();
        seen.push_back(board_->State());
    }
    return seen;
}

// Records a state only when it differs from the previous one: A, A, B, A gives A, B, A. A timeout
// or a vanished board returns what was seen so far, so callers should check the last entry. A
// state entered and left between two checks is not recorded.
std::vector<StageState> BoardFixture::StatesUntil(StageState last, double maxSeconds) {
    std::vector<StageState> seen;
    Runner().RunUntil(
        [&] {
            if (BoardGone())
                return true;
            const StageState s = board_->State();
            if (seen.empty() || seen.back() != s)
                seen.push_back(s);
            return s == last && board_->StateManager().Next() == StageState::None;
        },
        maxSeconds);
    return seen;
}

// Pairs the time of each change with the difference, not the total: points going 0, 100, 250 give
// 100 and 150. Gains that fall between two checks merge into one entry.
std::vector<std::pair<double, int>> BoardFixture::PointChangesUntil(StageState last, double maxSeconds) {
    std::vector<std::pair<double, int>> changes;
    int before = Info().Point();
    Runner().RunUntil(
        [&] {
            if (BoardGone())
                return true;
            if (Info().Point() != before) {
                changes.emplace_back(Now(), Info().Point() - before);
                before = Info().Point();
            }
            return board_->State() == last && board_->StateManager().Next() == StageState::None;
        },
        maxSeconds);
    return changes;
}

// Draws the board as a player sees it, highest y first. '.' is a place with no cell, 'F' a checked
// closed cell, '#' another closed cell, and a number the hint of an open one.
std::string BoardFixture::Seen() const {
    std::string out;
    for (int y = board_->Height() - 1; y >= 0; --y) {
        for (int x = 0; x < board_->Width(); ++x) {
            if (x > 0)
                out += ' ';
            const Cell* c = board_->CellAt(x, y);
            if (!c)
                out += '.';
            else if (!c->IsOpen())
                out += c->IsChecked() ? 'F' : '#';
            else
                out += std::to_string(c->Hint());
        }
        out += '\n';
    }
    return out;
}

// Shows what the cells hold, whether open or not. Here a gap is a space and '.' is a cell with
// neither gem nor mine, whereas in Seen '.' is the gap.
std::string BoardFixture::Contents() const {
    std::string out;
    for (int y = board_->Height() - 1; y >= 0; --y) {
        for (int x = 0; x < board_->Width(); ++x) {
            const Cell* c = board_->CellAt(x, y);
            out += !c ? ' ' : c->IsGem() ? 'G' : c->IsMine() ? 'M' : '.';
        }
        out += '\n';
    }
    return out;
}

void BoardFixture::GiveItem(ItemID id, int count) {
    // Into the stage's bar once it is built, as a drop would; else to the player's records.
    if (canvas_ && Board().stageInfo())
        canvas_->ItemManager()->AddItem(ItemData{id, count});
    else
        gm_->AddItemCount(id, count);
}

// Returns false when the button is missing or hidden. True means only that the tap was sent, not
// that the item took effect.
bool BoardFixture::TapItem(ItemID id) {
    const StageItemButton* button = canvas_->ItemManager()->GetItemButton(id);
    if (!button || !button->gameObject().activeInHierarchy())
        return false;
    const engine::Vector3 at = button->transform().position();
    const engine::Vector2 p = engine::Canvas::CanvasToScreenPoint({at.x, at.y});
    engine::EventSystem* es = engine::EventSystem::Current();
    es->PointerDown(p);
    es->PointerUp(p);
    StepFrame();
    return true;
}

// Returns one time per requested cell, in the same order, with -1 for a cell not seen open before
// the deadline. A position that starts without a cell stays at -1, so the wait then lasts the full
// maxSeconds.
std::vector<double> BoardFixture::OpenTimes(const std::vector<IntTwo>& cells, double maxSeconds) {
    std::vector<double> at(cells.size(), -1);
    std::vector<const Cell*> watched;
    for (const IntTwo& p : cells)
        watched.push_back(board_->CellAt(p.x, p.y));
    const double end = Now() + maxSeconds;
    for (;;) {
        bool all = true;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // A cell is watched until it is seen open; cleared cells are gone by then.
            if (at[i] < 0 && board_->CellAt(cells[i].x, cells[i].y) == watched[i] && watched[i] && watched[i]->IsOpen())
                at[i] = Now();
            all = all && at[i] >= 0;
        }
        if (all || Now() >= end)
            return at;
        Runner().StepFrame();
    }
}

// Lists every clip played through the board's own audio source, in the backend's order, whatever
// caused it. Without a null backend installed the list is empty.
std::vector<std::string> BoardFixture::OpenSounds() const {
    std::vector<std::string> names;
    const engine::AudioSource* source = board_->GetComponent<engine::AudioSource>();
    if (const engine::NullAudioBackend* audio = engine::NullAudioBackend::Installed())
        for (const auto& p : audio->played())
            if (p.source == source)
                names.push_back(p.clip);
    return names;
}

int BoardFixture::CountObjects(std::string_view name) const {
    int n = 0;
    for (const auto& root : engine::Engine::Current()->Roots())
        root->ForEachInTree([&](engine::GameObject& g) {
            // Objects already marked for destruction may still be in the tree, so they are left
            // out of the count.
            if (g.name() == name && !g.IsDestroying())
                ++n;
        });
    return n;
}

StageInfo& BoardFixture::Info() const { return *board_->stageInfo(); }

Cell* BoardFixture::CellAt(int x, int y) const { return board_->CellAt(x, y); }

double BoardFixture::Now() const { return engine::Time::time(); }

// Counts lines, not occurrences: a line containing the text twice adds one. The log exists only
// between SetUp and TearDown.
int BoardFixture::Logged(std::string_view part) const {
    int n = 0;
    for (const auto& l : log_->Lines())
        if (l.text.find(part) != std::string::npos)
            ++n;
    return n;
}

std::string BoardFixture::LogText() const {
    std::string out;
    for (const auto& l : log_->Lines())
        out += l.text + "\n";
    return out;
}

}  // namespace boardtest
