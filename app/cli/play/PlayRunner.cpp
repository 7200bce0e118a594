/*
 * Plays a stage through its real input path: it sends pointer events at the screen positions of
 * cells and buttons, steps frames, and watches the board, the windows and the tutorial for the
 * outcome. EnterStage comes first, as it finds the board and starts the play time; then RunScript
 * or RunBot makes the moves, and Finish gives up a stage that is still going. Waits for the game
 * go through RunUntil and share one deadline. A frame hook notes when tutorial steps begin and
 * keeps the last board, which FinalBoard returns.
 */
#include "app/cli/play/PlayRunner.h"

#include <cassert>

#include "app/cli/GameSession.h"
#include "app/cli/play/BotView.h"
#include "app/cli/play/PlayBot.h"
#include "board/Cell.h"
#include "board/MainBoard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Waits.h"
#include "engine/input/Camera.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/GameManager.h"
#include "scenes/StageSceneBuilder.h"
#include "stage/ClickCountSaleWindow.h"
#include "stage/GameStageCanvas.h"
#include "stage/GameStageItemManager.h"
#include "stage/GoalWindow.h"
#include "stage/PauseWindow.h"
#include "stage/StageItemButton.h"
#include "stage/TutorialUiManager.h"
#include "util/TextFormat.h"

namespace cli {
namespace {

// The word for an action in error messages.
const char* Verb(PlayActionKind k) {
    switch (k) {
    case PlayActionKind::Click: return "click";
    case PlayActionKind::Hold: return "hold";
    case PlayActionKind::Wait: return "wait";
    case PlayActionKind::Buy: return "buy";
    case PlayActionKind::Close: return "close";
    case PlayActionKind::GiveUp: return "giveup";
    case PlayActionKind::Item: return "item";
    case PlayActionKind::Next: return "next";
    case PlayActionKind::Skip: return "skip";
    }
    return "?";
}

}  // namespace

// The hook lets the runner see each frame from inside, where the callers of Step see only the
// state between frames. That matters at the end of the stage, when the board is gone by the time
// Step returns.
PlayRunner::PlayRunner(GameSession& session) : session_(session) {
    hook_ = session_.Runner().engine().AddFrameHook(engine::FramePhase::AfterRoutines, [this] {
        if (!Board())
            return;
        // A step's plain dimming is timed from the frame that entered it; seen after the routines,
        // never earlier than the step's own timer.
        if (const TutorialUiManager* t = Tutorial(); t && t->StepsEntered() != tutorialSteps_) {
            // Both are stored together: the count tells the next step from this one, and the time
            // is what ShowsStep measures from.
            tutorialSteps_ = t->StepsEntered();
            stepEnteredAt_ = session_.Runner().clock().time();
        }
        // Taken after the routines of the frame that asks for the result scene, while the board
        // is still there: the scene goes at the end of that frame.
        if (!ended_ && Ended())
            ended_ = PlayReport::Capture(*Board());
    }, [] { return true; });  // it only watches what other work changes
}

PlayRunner::~PlayRunner() {
    // The hook's lambda holds `this`, so leaving it in a running engine would let a later frame
    // call into a destroyed runner.
    if (session_.Running())
        session_.Runner().engine().RemoveFrameHook(hook_);
}

GameManager* PlayRunner::Manager() const { return session_.Manager(); }

GameStageCanvas* PlayRunner::Canvas() const {
    const MainBoard* board = Board();
    return board ? board->uiCanvas() : nullptr;
}

// Null only when there is no canvas; with one, the overlay is expected to exist even if no
// tutorial is running.
TutorialUiManager* PlayRunner::Tutorial() const {
    const GameStageCanvas* canvas = Canvas();
    if (!canvas)
        return nullptr;
    assert(canvas->TutorialUi() && "the stage scene builds the tutorial overlay");
    return canvas->TutorialUi();
}

// A step counts as shown once kCoverSeconds have passed since it was entered. The entry time was
// taken from time(), so it is compared with time() here, not with the unscaled time that the
// deadlines use. The tolerance keeps rounding in the summed frame times from costing one more
// frame.
bool PlayRunner::ShowsStep() const {
    const TutorialUiManager* t = Tutorial();
    return t && t->IsShown() &&
           session_.Runner().clock().time() >=
               stepEnteredAt_ + TutorialUiManager::kCoverSeconds - engine::kWaitTolerance;
}

// The first part of a shown step, before ShowsStep turns true; ReadyForInput holds moves back
// during it.
bool PlayRunner::CoversStep() const {
    const TutorialUiManager* t = Tutorial();
    return t && t->IsShown() && !ShowsStep();
}

// The end of the stage counts as ready so that a wait stops there instead of running into the
// deadline. Callers therefore check Ended first, then SaleOpen; when both are false the board
// itself waits for a click.
bool PlayRunner::ReadyForInput() const { return Ended() || SaleOpen() || (WaitsForInput() && !CoversStep()); }

bool PlayRunner::Ended() const {
    const GameManager* gm = Manager();
    return gm && gm->CurrentScene() == SceneState::SS_Result;
}

// The state alone is not enough: after a click is taken, State() can still read InputWait while
// the next state is already queued. Click relies on this to tell a taken click from a refused one.
bool PlayRunner::WaitsForInput() const {
    MainBoard* board = Board();
    return board && !Ended() && board->State() == StageState::InputWait &&
           board->StateManager().Next() == StageState::None;
}

bool PlayRunner::SaleOpen() const {
    const GameStageCanvas* canvas = Canvas();
    return canvas && !Ended() && canvas->SaleWindow() && canvas->SaleWindow()->IsActive();
}

// The hook's copy comes first because the board may be gone once the stage has ended. A stage
// still going is captured as it stands, and with no board at all the defaults are returned.
PlayReport::BoardState PlayRunner::FinalBoard() const {
    if (ended_)
        return *ended_;
    if (const MainBoard* board = Board())
        return PlayReport::Capture(*board);
    return {};
}

// The count lets StepMove tell whether a frame has passed since it began.
void PlayRunner::Step() {
    session_.Runner().StepFrame();
    ++frames_;
}

// Runs whole frames until the time is reached, so it can overshoot by part of a frame.
void PlayRunner::StepFor(double seconds) {
    engine::VirtualClock& clock = session_.Runner().clock();
    const double end = clock.unscaledTime() + seconds;
    while (clock.unscaledTime() < end - engine::kWaitTolerance)
        Step();
    // With the deadline at 60, a wait of 5 s moves it to 65. Hold comes through here too, so a
    // long press is not charged to the play time either.
    deadline_ += seconds;  // a wait the script asks for is not the game's time
}

// The condition is tested before the clock, so one that already holds succeeds without running a
// frame, even when the deadline has passed.
bool PlayRunner::RunUntil(const std::function<bool()>& ready, std::string& error) {
    engine::VirtualClock& clock = session_.Runner().clock();
    while (!ready()) {
        if (clock.unscaledTime() >= deadline_ - engine::kWaitTolerance) {
            // Adding 0.5 before the cast rounds the frame count: 10 s at a step of 0.02 s is 500
            // frames, even if the division lands just below 500. The text names the play limit
            // whatever set the deadline, so ReachGoalWindow replaces it.
            error = TextFormat::Format("the stage did not end within {0} s of play ({1} frames)", maxPlaySeconds_,
                                       static_cast<int>(maxPlaySeconds_ / clock.Step() + 0.5));
            return false;
        }
        Step();
    }
    return true;
}

// Needs a board, which it uses without a check.
engine::Vector2 PlayRunner::CellScreen(int x, int y) const {
    const MainBoard* board = Board();
    return engine::Camera::MainWorldToScreen({board->GetXPosition(x), board->GetYPosition(y), 0});
}

// Both events are sent before the one Step, so the press and the release fall into the same frame.
// True means the board left its input wait, that is, it took the click.
bool PlayRunner::Click(int x, int y) {
    engine::EventSystem* es = engine::EventSystem::Current();
    const engine::Vector2 at = CellScreen(x, y);
    es->PointerDown(at);
    es->PointerUp(at);
    Step();
    return !WaitsForInput();
}

// The release uses the position computed at the press. The result is true whether or not a mark
// was set; BotMove looks at the cell to find out.
bool PlayRunner::Hold(int x, int y) {
    engine::EventSystem* es = engine::EventSystem::Current();
    const engine::Vector2 at = CellScreen(x, y);
    es->PointerDown(at);
    StepFor(kHoldSeconds);
    es->PointerUp(at);
    Step();
    return true;
}

// A missing canvas or path becomes a null object, which the overload below reports as not shown.
bool PlayRunner::TapButton(const char* path, const char* what, std::string& error) {
    GameStageCanvas* canvas = Canvas();
    return TapButton(canvas ? canvas->gameObject().FindChild(path) : nullptr, what, error);
}

// True means that a tap was sent, not that the button took it: under the tutorial's dimming the
// tap goes ahead and lands on the overlay, as a player's would. Anything else in front of the
// button is an error, and then neither an event is sent nor a frame run.
bool PlayRunner::TapButton(engine::GameObject* go, const char* what, std::string& error) {
    engine::Button* button = go ? go->GetComponent<engine::Button>() : nullptr;
    if (!button || !go->activeInHierarchy()) {
        error = TextFormat::Format("{0} is not shown", what);
        return false;
    }
    engine::EventSystem* es = engine::EventSystem::Current();
    const engine::Vector2 at = engine::Canvas::CanvasToScreenPoint(button->canvasPosition());
    if (es->Raycast(at).object != go && !Dimmed(*go)) {
        error = TextFormat::Format("{0} is covered by something else", what);
        return false;
    }
    es->PointerDown(at);
    es->PointerUp(at);
    Step();
    return true;
}

// True when the topmost object at the button's position belongs to the tutorial overlay. Hitting
// nothing, or the button itself, is not dimming. `go` must have a Button, whose position is read
// without a check.
bool PlayRunner::Dimmed(const engine::GameObject& go) const {
    const engine::Button* button = go.GetComponent<engine::Button>();
    const engine::GameObject* hit =
        engine::EventSystem::Current()->Raycast(engine::Canvas::CanvasToScreenPoint(button->canvasPosition())).object;
    return hit && hit != &go && hit->GetComponentInParent<TutorialUiManager>();
}

// A hidden button counts as success, but then no tap is sent and no frame passes. A caller that
// needs an effect must check for it, as Finish and StepMove do after a skip.
bool PlayRunner::TapTutorialButton(const char* path, const char* what, std::string& error) {
    engine::GameObject* go = Canvas()->gameObject().FindChild(path);
    assert(go && "the tutorial overlay has its next and skip buttons");
    if (!go->activeInHierarchy())
        return true;
    return TapButton(go, what, error);
}

// Null when the bar has no such button or it is inactive. TapButton accepts the null and reports
// it as not shown.
engine::GameObject* PlayRunner::ItemButton(ItemID id) const {
    const GameStageCanvas* canvas = Canvas();
    const StageItemButton* button =
        canvas && canvas->ItemManager() ? canvas->ItemManager()->GetItemButton(id) : nullptr;
    return button && button->gameObject().activeInHierarchy() ? &button->gameObject() : nullptr;
}

// Success does not always mean that the stage has ended: a dimmed tap or the exit button's tap may
// need more frames. Callers go back to waiting and look at Ended.
bool PlayRunner::GiveUp(std::string& error) {
    engine::GameObject* pause = Canvas()->gameObject().FindChild(StageSceneBuilder::kPauseButtonName);
    // Read before the tap, because the tap runs a frame and the overlay may change in it.
    const bool dimmed = pause && Dimmed(*pause);
    if (!TapButton(pause, "the pause button", error))
        return false;
    // The overlay took the tap, so waiting for the pause window could run to the deadline.
    if (dimmed)
        return true;
    if (!RunUntil(
            [this] {
                const GameStageCanvas* c = Canvas();
                return Ended() || (c && c->Pause() && c->Pause()->IsActive());
            },
            error))
        return false;
    if (Ended())
        return true;
    return TapButton(StageSceneBuilder::kExitButtonPath, "the pause window's exit button", error);
}

// Brings the stage up to its first move. The play time starts only once the goal window is there,
// so loading does not count against it.
bool PlayRunner::EnterStage(int stage, std::string& error) {
    if (!ReachGoalWindow(stage, error))
        return false;
    deadline_ = session_.Runner().clock().unscaledTime() + maxPlaySeconds_;
    if (!TapButton(StageSceneBuilder::kGoalTapPath, "the goal window", error))
        return false;
    // Still in Init with nothing queued means the tap had no effect. A queued state is enough, as
    // the change itself may come in a later frame.
    if (Board()->State() == StageState::Init && Board()->StateManager().Next() == StageState::None) {
        error = "the goal window did not start the stage";
        return false;
    }
    return true;
}

// Loads the stage under a time limit of its own and leaves the goal window open for EnterStage to
// tap.
bool PlayRunner::ReachGoalWindow(int stage, std::string& error) {
    GameManager* gm = Manager();
    if (!gm) {
        error = "the game manager is missing";
        return false;
    }
    gm->SetSelectedStage(stage);
    gm->ChangeScene(SceneState::SS_StageMap, SceneState::SS_GameStage);
    if (gm->CurrentScene() != SceneState::SS_GameStage) {
        error = "the stage map did not change to the stage";
        return false;
    }
    deadline_ = session_.Runner().clock().unscaledTime() + kEnterSeconds;
    const bool shown = RunUntil(
        [this] {
            // The board is looked for on each check until one is found. Canvas() goes through the
            // board, so this must come before the window test.
            if (!Board())
                board_ = engine::FindObjectOfType<MainBoard>();
            const GameStageCanvas* c = Canvas();
            return c && c->Goal() && c->Goal()->IsActive();
        },
        error);
    if (!shown)
        error = TextFormat::Format("the stage did not show its goal window within {0} s", kEnterSeconds);
    return shown;
}

bool PlayRunner::Perform(const PlayAction& a, std::string& error) {
    const auto fail = [&](std::string_view what) {
        error = TextFormat::Format("script line {0}: {1}: {2}", a.line, Verb(a.kind), what);
        return false;
    };
    // Handled before the readiness check, so a script can let time pass while the board is busy or
    // after the stage has ended.
    if (a.kind == PlayActionKind::Wait) {
        StepFor(a.seconds);
        return true;
    }
    std::string why;
    if (!RunUntil([this] { return ReadyForInput(); }, why))
        return fail(why);
    if (Ended())
        return fail("the stage had ended before this line");
    switch (a.kind) {
    case PlayActionKind::Click:
    case PlayActionKind::Hold:
    case PlayActionKind::GiveUp:
        if (SaleOpen())
            return fail("the click sale window is open (buy or close it first)");
        // The result is dropped on purpose: a click that the board does not take is no error in a
        // script, and the next line simply follows.
        if (a.kind == PlayActionKind::Click)
            Click(a.x, a.y);
        else if (a.kind == PlayActionKind::Hold)
            Hold(a.x, a.y);
        else if (!GiveUp(why))
            return fail(why);
        return true;
    case PlayActionKind::Buy:
    case PlayActionKind::Close:
        if (!SaleOpen())
            return fail("the click sale window is not open (the board waits for a click)");
        if (!TapButton(a.kind == PlayActionKind::Buy ? StageSceneBuilder::kBuyButtonPath
                                                     : StageSceneBuilder::kCloseButtonPath,
                       a.kind == PlayActionKind::Buy ? "the buy button" : "the close button", why))
            return fail(why);
        return true;
    case PlayActionKind::Item: {
        if (SaleOpen())
            return fail("the click sale window is open (buy or close it first)");
        engine::GameObject* button = ItemButton(a.item);
        if (!button) {
            // Marks a failure that lies in the script itself, an item or a tutorial that is not
            // there. Other failures leave the flag as RunScript cleared it.
            scriptAtFault_ = true;
            error = TextFormat::Format("script line {0}: the item bar holds no {1}", a.line, a.itemWord);
            return false;
        }
        if (!TapButton(button, "the item's button", why))
            return fail(why);
        return true;
    }
    case PlayActionKind::Next:
    case PlayActionKind::Skip: {
        if (SaleOpen())
            return fail("the click sale window is open (buy or close it first)");
        const TutorialUiManager* tutorial = Tutorial();
        // A tutorial can be active with no step on the screen yet, so this waits for one. Ended()
        // is tested first in the lambda because the overlay goes with the scene, and `tutorial`
        // must not be read after that.
        if (tutorial->IsActive() &&
            !RunUntil([this, tutorial] { return Ended() || !tutorial->IsActive() || ShowsStep(); }, why))
            return fail(why);
        // Asked again because the wait above may have run frames.
        if (Ended())
            return fail("the stage had ended before this line");
        if (!tutorial->IsActive()) {
            scriptAtFault_ = true;
            error = TextFormat::Format("script line {0}: no tutorial is shown", a.line);
            return false;
        }
        const bool next = a.kind == PlayActionKind::Next;
        if (!TapTutorialButton(next ? StageSceneBuilder::kTutorialNextPath : StageSceneBuilder::kTutorialSkipPath,
                               next ? "the tutorial's next button" : "the tutorial's skip button", why))
            return fail(why);
        return true;
    }
    case PlayActionKind::Wait:
        break;
    }
    return true;
}

// Stops at the first line that fails, with `error` set by it. An empty script succeeds.
bool PlayRunner::RunScript(const std::vector<PlayAction>& actions, std::string& error) {
    scriptAtFault_ = false;
    for (const PlayAction& a : actions)
        if (!Perform(a, error))
            return false;
    return true;
}

bool PlayRunner::RunBot(std::string& error) {
    // BotStep returns false both at the end of the stage and on a failure, and only the text tells
    // them apart. Old text left here would turn a normal end into a failure.
    error.clear();
    while (BotStep(error)) {
    }
    return error.empty();
}

// Makes one move of the bot. Closing the sale window is not a move of its own: the loop goes back
// to waiting and then chooses on the board as it is by then.
bool PlayRunner::BotStep(std::string& error) {
    while (true) {
        if (!RunUntil([this] { return ReadyForInput(); }, error))
            return false;
        if (Ended())
            return false;
        if (SaleOpen()) {
            if (!TapButton(StageSceneBuilder::kCloseButtonPath, "the close button", error))
                return false;
            continue;
        }
        const auto choice = PlayBot::Choose(BotView::FromBoard(*Board()), refused_, switchRefused_, botStyle_);
        if (!choice && ShowsStep()) {
            // The dimming would take the pause button's tap, and the bot would try again forever.
            error = "the bot found nothing to do on the tutorial's step";
            return false;
        }
        // With nothing left to press the bot leaves the stage. On success the next call waits for
        // the end and returns false.
        if (!choice)
            return GiveUp(error);
        switch (choice->move) {
        case PlayBot::Move::Press:
        case PlayBot::Move::Flag:
        case PlayBot::Move::Switch:
            break;
        case PlayBot::Move::Item:
        case PlayBot::Move::Next:
        case PlayBot::Move::Skip:
        case PlayBot::Move::Wait:
            return StepMove(*choice, error);
        }
        // A move that worked changes the stage, so earlier refusals no longer count. A refused one
        // is remembered: if a press on (2, 3) does nothing, the next choice passes over that cell.
        // Without this the same view would give the same choice again and again.
        if (BotMove(*choice)) {
            refused_.clear();
            switchRefused_ = false;
        } else if (choice->move == PlayBot::Move::Switch) {
            switchRefused_ = true;
        } else {
            refused_.push_back({choice->x, choice->y});
        }
        return true;
    }
}

// Makes the moves that go to a button of the item bar or the tutorial, or just lets time pass.
// They leave the lists of refused moves as they are.
bool PlayRunner::StepMove(const PlayBot::Choice& choice, std::string& error) {
    const int frame = frames_;
    std::string refused;  // a tap the step does not take leaves it to go on
    switch (choice.move) {
    case PlayBot::Move::Item:
        TapButton(ItemButton(choice.item), "the item's button", refused);
        break;
    case PlayBot::Move::Next:
        TapTutorialButton(StageSceneBuilder::kTutorialNextPath, "the tutorial's next button", refused);
        break;
    case PlayBot::Move::Skip:
        TapTutorialButton(StageSceneBuilder::kTutorialSkipPath, "the tutorial's skip button", refused);
        // The overlay must be gone at once; otherwise the bot would go on choosing the same skip.
        if (Tutorial()->IsActive()) {
            error = "the tutorial's skip button did not end the tutorial";
            return false;
        }
        break;
    case PlayBot::Move::Wait:
        break;
    case PlayBot::Move::Press:
    case PlayBot::Move::Flag:
    case PlayBot::Move::Switch:
        assert(false && "cell and switch moves go through BotMove");
        break;
    }
    // At least a frame passes, within the play time.
    return RunUntil([this, frame] { return frames_ > frame; }, error);
}

// Tells whether the move had an effect; BotStep records a false as a refusal.
bool PlayRunner::BotMove(const PlayBot::Choice& choice) {
    switch (choice.move) {
    case PlayBot::Move::Press:
        return Click(choice.x, choice.y);
    case PlayBot::Move::Flag: {
        Hold(choice.x, choice.y);
        // Leaving the input wait counts as an effect. If the board still waits, the mark on the
        // cell decides, since setting one need not change the board's state.
        if (!WaitsForInput())
            return true;
        const Cell* cell = Board()->CellAt(choice.x, choice.y);
        return cell && cell->IsChecked();
    }
    case PlayBot::Move::Switch: {
        std::string covered;  // a switch that cannot be pressed is one that did nothing
        return TapButton(ItemButton(ItemID::Item_ID_Explode), "the switch", covered) && !WaitsForInput();
    }
    case PlayBot::Move::Item:
    case PlayBot::Move::Next:
    case PlayBot::Move::Skip:
    case PlayBot::Move::Wait:
        assert(false && "a tutorial step's moves go through StepMove");
        break;
    }
    return false;
}

// Clears what stands in the way, one thing per pass: the sale window, then a tutorial step, then
// the stage itself by giving up. It returns true only once the stage has ended, and at once if it
// already had.
bool PlayRunner::Finish(std::string& error) {
    while (true) {
        if (!RunUntil([this] { return ReadyForInput(); }, error))
            return false;
        if (Ended())
            return true;
        if (SaleOpen()) {
            if (!TapButton(StageSceneBuilder::kCloseButtonPath, "the close button", error))
                return false;
            continue;
        }
        // The tutorial's dimming would take the pause button's tap.
        if (ShowsStep()) {
            if (!TapTutorialButton(StageSceneBuilder::kTutorialSkipPath, "the tutorial's skip button", error))
                return false;
            // TapTutorialButton also succeeds on a hidden button without running a frame, so going
            // round again with the tutorial still active could repeat forever.
            if (Tutorial()->IsActive()) {
                error = "the tutorial's skip button did not end the tutorial";
                return false;
            }
            continue;
        }
        // Success only means that the taps went through, so the loop waits again and checks for
        // the end.
        if (!GiveUp(error))
            return false;
    }
}

}  // namespace cli
