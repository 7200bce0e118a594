/*
 * Starts the windowed game on a virtual clock and plays it by queueing SDL mouse events, which
 * take effect when a frame is stepped. Screen positions are turned into window points, and clicks
 * on interface elements and board cells are first checked against the event system's raycast, so a
 * covered target is reported. The navigation helpers build on this to go from start-up to the map
 * and into a stage, and they need to run in that order. The lookups search the live scene anew on
 * each call, because scene changes replace the objects.
 */
#include "tests/window/WindowFixture.h"

#include <cstdlib>
#include <sstream>
#include <string>

#include "app/cli/GameSession.h"
#include "board/Cell.h"
#include "board/CellHolder.h"
#include "board/MainBoard.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WeakRef.h"
#include "engine/input/Camera.h"
#include "engine/input/EventSystem.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiElement.h"
#include "game/StageMapCanvas.h"
#include "game/StageShortcut.h"
#include "scenes/StageSceneBuilder.h"
#include "stage/BriefWindow.h"
#include "stage/ClickCountSaleWindow.h"
#include "stage/GameStageCanvas.h"
#include "stage/GameStageItemManager.h"
#include "stage/GoalWindow.h"
#include "stage/StageItemButton.h"
#include "stage/TutorialUiManager.h"

void WindowFixture::SetUp() {
    std::ostringstream err;
    int rc = 0;
    std::vector<std::string> words{"--profile", Profile().string(), "--seed", "1", "--software", "--size", "360x640"};
    // The extra words are read only here, so a derived fixture has to fill them before this runs.
    // They follow the default words on the command line.
    words.insert(words.end(), extraArgs_.begin(), extraArgs_.end());
    const cli::Args args(std::move(words));
    ASSERT_TRUE(game_.Open(args, cli::GameSession::ClockKind::Virtual, err, rc)) << err.str();
}

bool WindowFixture::SceneLoaded(SceneState s) const {
    return engine::SceneManager::ActiveScene().buildIndex == static_cast<int>(s);
}

// The predicate is tested before the deadline, so a condition met by the last frame still counts,
// and one that already holds costs no frame.
bool WindowFixture::StepUntil(const std::function<bool()>& ready, double seconds) {
    const double end = Now() + seconds;
    while (!ready()) {
        if (Now() >= end)
            return false;
        game_.StepFrame();
    }
    return true;
}

void WindowFixture::StepFor(double seconds) {
    // Stopping half a frame early absorbs rounding in the summed frame times. For 0.5 s that is 30
    // frames: if the clock then reads a hair under 0.5, a plain comparison would run a 31st.
    const double end = Now() + seconds - kFrame / 2;
    while (Now() < end)
        game_.StepFrame();
}

SDL_Point WindowFixture::WindowPoint(engine::Vector2 screen) {
    engine::sdl::SdlWindow& w = game_.Window();
    const engine::sdl::SdlWindow::Rect vp = w.viewport();
    // Drawable pixels per window point, which differ from 1 on a high-density display. The
    // viewport is measured in drawable pixels, so its offset is applied before dividing.
    const float sx = static_cast<float>(w.drawableWidth()) / static_cast<float>(w.width());
    const float sy = static_cast<float>(w.drawableHeight()) / static_cast<float>(w.height());
    // Adding 0.5 before the cast rounds to the nearest point. With a 360x640 drawable, window and
    // viewport at offset 0, screen (180, 100) becomes (180, 540).
    return {static_cast<int>((screen.x + static_cast<float>(vp.x)) / sx + 0.5f),
            static_cast<int>((static_cast<float>(vp.y + vp.h) - screen.y) / sy + 0.5f)};
}

void WindowFixture::PushMouse(Uint32 type, SDL_Point at) {
    SDL_Event e{};
    // SDL_Event is a union, so only the member that matches the type may be filled; motion and
    // button fields share the same memory.
    if (type == SDL_MOUSEMOTION) {
        e.motion.type = type;
        e.motion.windowID = SDL_GetWindowID(game_.Window().handle());
        e.motion.x = at.x;
        e.motion.y = at.y;
    } else {
        e.button.type = type;
        e.button.windowID = SDL_GetWindowID(game_.Window().handle());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = at.x;
        e.button.y = at.y;
    }
    // SDL returns 1 when the event is queued, 0 when a filter drops it and a negative value on
    // error. The game sees nothing until the next frame is stepped.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void WindowFixture::Click(engine::Vector2 screen) {
    const SDL_Point at = WindowPoint(screen);
    PushMouse(SDL_MOUSEMOTION, at);
    PushMouse(SDL_MOUSEBUTTONDOWN, at);
    // The press gets a frame of its own, so the game sees the button down before the release
    // arrives.
    game_.StepFrame();
    PushMouse(SDL_MOUSEBUTTONUP, at);
    game_.StepFrame();
}

void WindowFixture::LongPress(engine::Vector2 screen, double seconds) {
    const SDL_Point at = WindowPoint(screen);
    PushMouse(SDL_MOUSEMOTION, at);
    PushMouse(SDL_MOUSEBUTTONDOWN, at);
    StepFor(seconds);
    PushMouse(SDL_MOUSEBUTTONUP, at);
    game_.StepFrame();
}

::testing::AssertionResult WindowFixture::PointerHits(engine::Vector2 screen, const engine::GameObject& target) {
    // The raycast reports the object hit, which may be a child such as a button's label, so the
    // walk up the parents looks for the target among its ancestors.
    const engine::GameObject* hit = engine::EventSystem::Current()->Raycast(screen).object;
    for (const engine::GameObject* g = hit; g; g = g->parent())
        if (g == &target)
            return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << target.name() << " is covered by "
                                         << (hit ? hit->name() : std::string("nothing"));
}

// The checks run in the order that gives the clearest message: missing, hidden, covered. A failed
// one returns from this helper only, so a caller that must stop wraps the call in
// ASSERT_NO_FATAL_FAILURE.
void WindowFixture::ClickElement(const engine::UiElement* element, const char* what) {
    ASSERT_NE(element, nullptr) << what << " is missing";
    ASSERT_TRUE(element->gameObject().activeInHierarchy()) << what << " is not shown";
    const engine::Vector2 at = engine::Canvas::CanvasToScreenPoint(element->canvasPosition());
    ASSERT_TRUE(PointerHits(at, element->gameObject())) << what;
    Click(at);
}

void WindowFixture::ReachMap() {
    ASSERT_TRUE(StepUntil([&] { return game_.Session().OnStageMap(); }, cli::GameSession::kStartUpSeconds));
    StepFor(1);  // the map's fade-in
}

void WindowFixture::EnterStage(int stage) {
    StageShortcut* shortcut = nullptr;
    for (StageShortcut* s : engine::FindObjectsOfType<StageShortcut>())
        if (s->StageNumber() == stage)
            shortcut = s;
    ASSERT_NE(shortcut, nullptr) << "the map shows no shortcut of stage " << stage;
    ClickElement(shortcut->Elements().base, "the stage's shortcut");

    BriefWindow* brief = engine::FindObjectOfType<BriefWindow>(true);
    ASSERT_NE(brief, nullptr);
    ASSERT_TRUE(StepUntil([&] { return brief->IsActive(); }, 2)) << "the brief did not open";
    // ClickElement checks once and does not wait, so the window gets half a second after turning
    // active before the click.
    StepFor(0.5);
    ClickElement(brief->StartButton(), "the brief's start button");

    // Through the tip window, when the stage has one, to the stage and its goal window.
    ASSERT_TRUE(StepUntil(
        [&] {
            // The canvas is fetched again on every poll, since it does not exist until the stage
            // scene has loaded.
            GameStageCanvas* c = SceneLoaded(SceneState::SS_GameStage) ? StageCanvas() : nullptr;
            return c && c->Goal() && c->Goal()->IsActive();
        },
        10))
        << "the stage's goal window did not show";
    StepFor(0.5);
    ClickElement(StageElement(StageSceneBuilder::kGoalTapPath), "the goal window");
}

void WindowFixture::RevisitMap() {
    // The scene changes to itself, so being on the map proves nothing; only a different map object
    // does. The weak reference avoids mistaking a new map for the old one if it lands at the same
    // address.
    const engine::WeakRef<StageMapCanvas> old = engine::FindObjectOfType<StageMapCanvas>();
    Manager()->ChangeScene(SceneState::SS_StageMap, SceneState::SS_StageMap);
    ASSERT_TRUE(StepUntil(
        [&] {
            const StageMapCanvas* map = engine::FindObjectOfType<StageMapCanvas>();
            return map && map != old.Get() && game_.Session().OnStageMap();
        },
        10))
        << "the map did not come back";
    StepFor(1);  // the map's fade-in
}

MainBoard* WindowFixture::Board() { return engine::FindObjectOfType<MainBoard>(); }

GameStageCanvas* WindowFixture::StageCanvas() {
    MainBoard* b = Board();
    return b ? b->uiCanvas() : nullptr;
}

bool WindowFixture::StageEnded() { return Manager() && Manager()->CurrentScene() == SceneState::SS_Result; }

bool WindowFixture::WaitsForInput() {
    MainBoard* b = Board();
    // A pending next state means the board is about to leave InputWait, so a click now would come
    // too late for this turn.
    return b && !StageEnded() && b->State() == StageState::InputWait && b->StateManager().Next() == StageState::None;
}

bool WindowFixture::SaleOpen() {
    GameStageCanvas* c = StageCanvas();
    return c && !StageEnded() && c->SaleWindow() && c->SaleWindow()->IsActive();
}

// Null when there is no stage, no such path or no interface element on it; ClickElement reports
// that null as missing.
const engine::UiElement* WindowFixture::StageElement(const char* path) {
    GameStageCanvas* c = StageCanvas();
    engine::GameObject* go = c ? c->gameObject().FindChild(path) : nullptr;
    return go ? go->GetComponent<engine::UiElement>() : nullptr;
}

void WindowFixture::WaitForInput() {
    ASSERT_TRUE(StepUntil([&] { return WaitsForInput(); }, 30)) << "the board did not come back to wait for input";
}

engine::Vector2 WindowFixture::CellPoint(const Cell& cell) {
    const engine::Vector2 at = engine::Camera::MainWorldToScreen(cell.Pos());
    const CellHolder* h = cell.Holder();
    // ASSERT_TRUE needs a void function, so this only records the failure and the point is
    // returned even when something covers the cell. A cell without a holder is reported as (-1,
    // -1).
    EXPECT_TRUE(PointerHits(at, cell.gameObject()))
        << "cell (" << (h ? h->X() : -1) << ", " << (h ? h->Y() : -1) << ")";
    return at;
}

GameStageItemManager* WindowFixture::Items() {
    GameStageCanvas* c = StageCanvas();
    return c ? c->ItemManager() : nullptr;
}

StageItemButton* WindowFixture::ButtonOf(ItemID id) {
    GameStageItemManager* items = Items();
    return items ? items->GetItemButton(id) : nullptr;
}

void WindowFixture::TapItem(ItemID id) {
    StageItemButton* b = ButtonOf(id);
    ASSERT_NE(b, nullptr) << "the bar has no button for item " << static_cast<int>(id);
    const std::string name = "Item" + std::to_string(static_cast<int>(id));
    EXPECT_EQ(b->gameObject().name(), name);
    ClickElement(b->GetComponent<engine::Button>(), name.c_str());
}

TutorialUiManager* WindowFixture::Tutorial() {
    GameStageCanvas* c = StageCanvas();
    return c ? c->TutorialUi() : nullptr;
}

bool WindowFixture::TutorialStepReady() {
    const TutorialUiManager* t = Tutorial();
    const engine::UiElement* skip = StageElement(StageSceneBuilder::kTutorialSkipPath);
    // The skip button may exist while hidden, so its being active in the hierarchy is what counts.
    return t && t->IsShown() && t->CurrentStep() && skip && skip->gameObject().activeInHierarchy();
}

void WindowFixture::Shot(const std::string& name) {
    const char* dir = std::getenv("DEEPFOLD_SHOTS");
    // An empty variable counts as unset.
    if (!dir || !*dir)
        return;
    // SavePng belongs to the SDL renderer, while the engine hands out its general renderer type,
    // hence the checked cast.
    auto* renderer = dynamic_cast<engine::sdl::SdlRenderer*>(&game_.Session().engine().renderer());
    ASSERT_NE(renderer, nullptr) << "the window's engine draws with no SDL renderer";
    std::error_code ec;
    // The error code keeps this from throwing; a folder that could not be made shows up as a
    // failed save below.
    std::filesystem::create_directories(dir, ec);
    std::string err;
    EXPECT_TRUE(renderer->SavePng(std::filesystem::path(dir) / (name + ".png"), err)) << err;
}
