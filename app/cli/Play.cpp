// deepfold-cli play: one stage attempt on the headless engine, from a script of inputs or by the
// bot, printed as JSON.
#include <ostream>

#include "app/cli/Commands.h"
#include "app/cli/GameSession.h"
#include "app/cli/play/PlayReport.h"
#include "app/cli/play/PlayRunner.h"
#include "app/cli/play/PlayScript.h"
#include "app/cli/ToolOptions.h"
#include "game/GameManager.h"

namespace cli {
namespace {

// Plays a single attempt at one stage without a window and prints the outcome as one JSON line.
// The arguments and the script are checked first, then a GameSession starts the engine and a
// PlayRunner enters the stage, plays it and finishes it. What the report needs is read from the
// manager while the session is still up, and the log is taken after the shutdown. Once the stage
// check has passed, a failure no longer returns early: its text waits in a string until the JSON
// is out, and then decides the exit status. The command record at the end ties the help text, the
// handler and the accepted options together.
constexpr const char* kHelp = R"(usage: deepfold-cli play [--data DIR] [--profile DIR | --memory] --stage N [--seed S]
                         (--script FILE | --bot [--player bot|tap-mines])
                         [--trace] [--every-frame]
                         [--services desktop|dummy] [--cloud DIR]

Plays one attempt at stage N on the headless engine (frames of 1/60 s), the way
a player would: the game starts up to the stage map, enters the stage as the
map does, taps the goal window, then presses cells and buttons through the
event system. Prints one JSON object on one line:

  "result"            the stage result (stage, starCount, score, elapsTick,
                      findGem, findMine, explodeMine, clickCount, success,
                      buyClickCount), or null when the stage never ended
  "remainClickCount"  clicks left when the stage ended
  "turns"             turns started
  "board"             the board as the stage left it, rows from the top; each
                      slot null (empty) or {"type": "CT_EMPTY" | "CT_GEM" |
                      "CT_MINE", "open", "hint", "checked"}
  "items"             the player's item list after the attempt, in its order:
                      [{"itemid": N, "itemcount": N}, ...] (1 check, 2 explode,
                      3 minescope, 4 hline, 5 ninecells)
  "gold"              the player's gold after the attempt
  "monsters"          the living monsters on the board when the stage ended,
                      in the order they appeared: [{"id": N (the kind, as
                      the blocker table numbers it), "x": N, "y": N (the
                      slot), "life": N (lives left)}, ...]
  "tutorial"          the stage's tutorial: {"steps": N, the steps it showed,
                      "finished": true when it ran to its end, false when it
                      was skipped or the stage has none}
  "log"               with --trace: every line the game's logger and the
                      engine's debug log wrote, in order, without line ends

The same data, seed and script give the same output, byte for byte.

A script has one action per line; "#" starts a comment, blank lines are
ignored. Slots count from the left (X) and from the bottom row (Y = 0).
  click X Y    press and release on the cell in slot (X, Y), in one frame
  hold X Y     press on it, hold 0.6 s, release (marks it when the player
               owns the check flag)
  item NAME    press and release the button of item NAME in the item bar
               (check, explode, minescope, hline or ninecells, as the tables
               name them): the next click aims it; the switch (explode)
               opens every marked cell on the release itself
  wait S       let S seconds pass (S from 0 to 3600)
  buy          press the click sale window's buy button
  close        press the click sale window's close button
  giveup       leave the stage through the pause window's exit button
  next         press the tutorial's next button
  skip         press the tutorial's skip button (the tutorial ends)
Clicks, holds, items and giveup happen as soon as the board waits for input;
buy and close as soon as the click sale window is open; next and skip as soon
as the tutorial shows a step. A tutorial step shows after a moment of plain
dimming, and the lines wait for that too. What the step does not expect does
nothing, as a tap it refuses does in the game: a click on another cell, a
button under its dimming, next on a step without a next button; so does a
click on a cell a monster stands on. After the last line the stage runs on to
its end; left on a tutorial step the tutorial is skipped, left waiting for a
click the stage is given up, left on the click sale window that window is
closed.

--bot plays instead of a script: it reads only what a player sees (the open
cells' hints, the marks, the monsters, the counters, the item bar, the
tutorial's step), presses a cell it can prove safe, else the least risky one,
and declines the click sale. While the mine goal wants mines it takes the
mines it can prove: with the check flag and the switch in the bar it marks
them and presses the switch, else it steps on them. It never presses a marked
cell or a cell a monster stands on. It follows a tutorial: it taps the cell
the step's finger points at, presses the item the step asks for or the next
button, waits while the step opens cells by itself, and skips a step it
cannot do; an item left selected it puts back before it presses a cell.

options:
  --data DIR          the data folder (default: the game's own data)
  --stage N           the stage to play (a stage of the level table)
  --script FILE       the actions to play
  --bot               let the bot play
  --player KIND       with --bot, how it treats the mines it proves: bot (the
                      default) presses them only while the mine goal wants
                      them, tap-mines presses them before anything else and
                      never marks one
  --seed S            the master seed of every random generator (0 to
                      18446744073709551615); also fixes the calendar, so that
                      the log's time stamps repeat
  --trace             add the log to the output
  --every-frame       run every frame, also those with nothing to do, which are
                      otherwise passed over (the same output, more slowly)
  --profile DIR       keep the progress in DIR/prefs.sqlite3, as the game does
  --memory            keep nothing (the default: a tester's replay never
                      touches the player's own progress unless asked with
                      --profile)
  --services KIND     desktop (the default) or dummy platform services
  --cloud DIR         the desktop services' saved-games folder (default: the
                      folder "cloud" beside the profile)

exit status: 0 the stage was played to its end, 1 it could not be (a line on
standard error says why; the JSON is still printed), 2 bad arguments, an
unreadable script line or a stage the level table lacks (nothing is played),
or a line the stage cannot take: an item line for an item its item bar does
not hold ("script line N: the item bar holds no NAME"), a next or skip line
while no tutorial runs ("script line N: no tutorial is shown"); the stage is
ended and the JSON printed as for 1
)";

// Starts every message written here, and is handed to the session, the script reader and the stage
// check so that they can name the same command.
constexpr const char* kTool = "deepfold-cli play";

// Returns before the runner exists print no JSON, while every path after that prints it, whatever
// the exit status. Bad arguments are refused before the engine is started, so they cost no
// start-up.
int RunPlay(const Args& args, std::ostream& out, std::ostream& err) {
    const auto stageWord = args.Option("--stage");
    if (!stageWord) {
        err << kTool << ": --stage N is missing (see --help)\n";
        return kExitUsage;
    }
    // This judges the word alone. Whether the level table has such a stage can be asked only once
    // the game is up, which CheckStage does further down.
    const auto stage = ToolOptions::StageNumber(*stageWord);
    if (!stage) {
        err << kTool << ": --stage '" << *stageWord << "' is not a stage number (1 or more)\n";
        return kExitUsage;
    }
    const auto scriptPath = args.Option("--script");
    const bool bot = args.Flag("--bot");
    // The two sides are equal when both or neither were given: with no --script and no --bot it is
    // false == false, and with both it is true == true. Exactly one of them gets past.
    if (bot == scriptPath.has_value()) {
        err << kTool << ": give either --script FILE or --bot\n";
        return kExitUsage;
    }
    // Stands when --player is absent. With a script it still reaches the runner, but RunBot, which
    // plays by it, is not called then.
    PlayBot::Style style = PlayBot::Style::AvoidMines;
    if (const auto player = args.Option("--player")) {
        const auto named = ToolOptions::Player(*player);
        // The name is looked up before --bot is asked for, so an unknown player given beside a
        // script is reported as unknown first.
        if (!named) {
            err << kTool << ": --player '" << *player << "' is not a player (" << ToolOptions::kPlayerNames << ")\n";
            return kExitUsage;
        }
        if (!bot) {
            err << kTool << ": --player needs --bot\n";
            return kExitUsage;
        }
        style = *named;
    }
    // Holds a value exactly when --script was given, because a failed read returns at once. The
    // stage check and the choice between script and bot below rely on that.
    std::optional<PlayScript> script;
    if (scriptPath) {
        // Read before the session starts, so a script that cannot be read ends the command with
        // nothing played.
        script = ToolOptions::ReadScript(*scriptPath, kTool, err);
        if (!script)
            return kExitUsage;
    }

    GameSession session(kTool);
    // Configure has to come before Start. A refusal here is a matter of arguments and gives the
    // usage status, while a failed Start gives the problem status.
    if (!session.Configure(args, err, GameSession::DefaultProfile::Memory))
        return kExitUsage;
    GameSession::EngineSetup setup;
    setup.everyFrame = args.Flag("--every-frame");
    if (!session.Start(err, setup))
        return kExitProblems;

    GameManager* gm = session.Manager();
    // The &* turns the optional into a plain pointer, and null stands for a run by the bot. This
    // comes before the runner is made, so a refused stage is never entered.
    if (!ToolOptions::CheckStage(*gm, *stage, script ? &*script : nullptr, kTool, err))
        return kExitUsage;

    // Empty means that nothing went wrong. The exit status is decided by this text and not by the
    // returned bools, so a step that fails has to fill it.
    std::string problem;
    // Declared outside the block, like scriptAtFault, because the runner they are read from is
    // gone when the report is written.
    PlayReport::BoardState finalBoard;
    bool scriptAtFault = false;
    {
        // The block ends the runner's life before session.Shutdown(), so it never outlasts the
        // running session it was built on.
        PlayRunner runner(session);
        runner.SetBotStyle(style);
        // When entering fails, neither script nor bot runs, but Finish below is still called.
        bool played = runner.EnterStage(*stage, problem);
        if (played)
            played = script ? runner.RunScript(script->Actions(), problem) : runner.RunBot(problem);
        // A script that could not go on still ends its stage, so the result and the save are there.
        std::string finishProblem;
        // Finish stands on the left of the && so that it runs in every case. Its text is taken
        // only when there is none yet: if the script failed with one message and Finish with
        // another, the script's message is the one reported.
        if (!runner.Finish(finishProblem) && problem.empty())
            problem = finishProblem;
        // Taken after Finish, because the board wanted is the one the stage left behind.
        finalBoard = runner.FinalBoard();
        scriptAtFault = runner.ScriptAtFault();
    }
    // Copied out before the shutdown, as is the player's state on the next line. An empty optional
    // means that there is no result to report.
    const std::optional<StageResultInfo> result = gm->CurPlayerRec();
    const PlayReport::PlayerState player = PlayReport::Capture(*gm);
    session.Shutdown();  // the game's own end: the full save, then the settings

    // Fetched after the shutdown, so that lines written while the game ends and saves are in the
    // trace too.
    const std::vector<std::string> log = session.Log();
    // Written before the problem is looked at, which is why a failed attempt still yields its
    // JSON. A null log leaves the "log" entry out.
    out << PlayReport::Line(result, finalBoard, player, args.Flag("--trace") ? &log : nullptr) << "\n";
    // Asked before the early return below, so an unsaved profile is reported even when the attempt
    // failed as well. The attempt's own problem then decides the status.
    const bool unsaved = session.ReportUnsaved(err);
    if (!problem.empty()) {
        err << kTool << ": " << problem << "\n";
        return scriptAtFault ? kExitUsage : kExitProblems;
    }
    return unsaved ? kExitProblems : kExitOk;
}

}  // namespace

// The first list names the options that take a value, the second the plain flags. A name read in
// RunPlay, or by the session from the same args, belongs in one of them and in the help text.
const Command kPlayCommand{"play", "play one stage attempt from a script or by the bot, printed as JSON", kHelp,
                           &RunPlay,
                           {"--data", "--profile", "--services", "--cloud", "--seed", "--stage", "--script", "--player"},
                           {"--memory", "--bot", "--trace", "--every-frame"}};

}  // namespace cli
