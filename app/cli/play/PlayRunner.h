// Plays one stage attempt on a started game session, as a player's finger would: it enters the
// stage the way the stage map does, taps the goal window, then presses cells and buttons through
// the event system, stepping frames of 1/60 s in between.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/cli/play/PlayAction.h"
#include "app/cli/play/PlayBot.h"
#include "app/cli/play/PlayReport.h"
#include "engine/core/Engine.h"
#include "engine/core/Vector2.h"
#include "engine/core/WeakRef.h"
#include "tables/ValueTypes.h"

namespace engine {
class GameObject;
}
class GameManager;
class GameStageCanvas;
class MainBoard;
class TutorialUiManager;

namespace cli {

class GameSession;
class PlayScript;

class PlayRunner {
public:
    // Virtual seconds one attempt may take by default, waits of the script aside.
    static constexpr double kMaxPlaySeconds = 1800;
    static constexpr double kHoldSeconds = 0.6;
    // How long entering the stage may take before the goal window shows.
    static constexpr double kEnterSeconds = 10;

    explicit PlayRunner(GameSession& session);
    ~PlayRunner();
    // The play time from the stage's start after which waiting gives up (set before EnterStage).
    void SetMaxPlaySeconds(double seconds) { maxPlaySeconds_ = seconds; }
    PlayRunner(const PlayRunner&) = delete;
    PlayRunner& operator=(const PlayRunner&) = delete;

    // SelectedStage, then the map's change to the stage scene; waits for the goal window and taps
    // it. False with `error` set.
    bool EnterStage(int stage, std::string& error);
    // EnterStage's first half: the stage's goal window on screen, not tapped yet.
    bool ReachGoalWindow(int stage, std::string& error);
    // Performs the actions in order, each when the game is ready for it. False with `error` set
    // ("script line N: …") when an action cannot be done; the stage is left as it is.
    bool RunScript(const std::vector<PlayAction>& actions, std::string& error);
    // The last RunScript stopped at a line that names what this stage lacks (an item its bar does
    // not hold): the script's fault rather than the game's.
    bool ScriptAtFault() const { return scriptAtFault_; }
    // How the bot treats proven mines (set before RunBot).
    void SetBotStyle(PlayBot::Style style) { botStyle_ = style; }
    // The bot plays until the stage ends; it declines the click sale.
    bool RunBot(std::string& error);
    // One move of the bot: once the board waits for input it presses its cell, marks it or
    // presses the switch (closing the click sale window on the way, giving up when it can do
    // nothing). False when the stage has ended, or with `error` set when the play time ran out.
    bool BotStep(std::string& error);
    // Lets the stage run on to the result scene. Left waiting for a click, it gives up through the
    // pause window; left on the click sale window, it closes it.
    bool Finish(std::string& error);

    // The stage has asked for the result scene.
    bool Ended() const;
    // The board as it was when the stage ended, or as it is now.
    PlayReport::BoardState FinalBoard() const;
    // Frames stepped since the stage was entered.
    int Frames() const { return frames_; }
    // The stage's board while the stage scene lasts.
    MainBoard* Board() const { return board_.Get(); }
    // The board waits for a click: in InputWait with no change asked for.
    bool WaitsForInput() const;

private:
    GameStageCanvas* Canvas() const;
    GameManager* Manager() const;
    TutorialUiManager* Tutorial() const;
    bool SaleOpen() const;
    // The tutorial shows a step past the plain dimming it starts with, which hides the step's
    // finger, buttons and hole; CoversStep while that dimming lasts.
    bool ShowsStep() const;
    bool CoversStep() const;
    // The moment a player's next input counts: the board waits for it with no dimming over it,
    // the click sale window is open, or the stage has ended.
    bool ReadyForInput() const;
    // Steps frames until the predicate holds; false when the play time runs out first (error set).
    bool RunUntil(const std::function<bool()>& ready, std::string& error);
    void Step();
    void StepFor(double seconds);

    bool Click(int x, int y);
    bool Hold(int x, int y);
    // A press and release on a button of the stage screen, at its place on the screen; false
    // with `error` set when something else would take the press there. A tap the tutorial's
    // dimming takes is made all the same: it does nothing, as in the game.
    bool TapButton(const char* path, const char* what, std::string& error);
    bool TapButton(engine::GameObject* go, const char* what, std::string& error);
    // The bar's button for the item while it shows, else null.
    engine::GameObject* ItemButton(ItemID id) const;
    // Does the bot's move; false when the board did not take it.
    bool BotMove(const PlayBot::Choice& choice);
    // Does a move of the bot's that is not on the board (an item's button, next, skip, a wait),
    // then lets at least a frame pass; false with `error` set when the play time ran out or skip
    // did nothing.
    bool StepMove(const PlayBot::Choice& choice, std::string& error);
    // The tutorial's dimming lies over the button: a tap there does nothing.
    bool Dimmed(const engine::GameObject& go) const;
    // Presses a tutorial button; a hidden one is left alone, as the tutorial would ignore it.
    bool TapTutorialButton(const char* path, const char* what, std::string& error);
    bool GiveUp(std::string& error);
    engine::Vector2 CellScreen(int x, int y) const;
    bool Perform(const PlayAction& a, std::string& error);

    GameSession& session_;
    engine::WeakRef<MainBoard> board_;
    engine::Engine::HookId hook_ = 0;
    std::optional<PlayReport::BoardState> ended_;  // taken in the frame the stage ends
    int tutorialSteps_ = 0;                        // the tutorial's steps entered, as last seen
    double stepEnteredAt_ = 0;                     // game time its last step was entered
    double maxPlaySeconds_ = kMaxPlaySeconds;
    PlayBot::Style botStyle_ = PlayBot::Style::AvoidMines;
    double deadline_ = 0;                           // unscaled time when the play time is up
    int frames_ = 0;
    std::vector<IntTwo> refused_;                   // cells the board did not take in this wait
    bool switchRefused_ = false;                    // and the switch did nothing in it
    bool scriptAtFault_ = false;
};

}  // namespace cli
