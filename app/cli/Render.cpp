// deepfold-cli render: one scene of the game, drawn by the software renderer off-screen, to a PNG.
#include "app/cli/Commands.h"
#include "app/cli/render/RenderRun.h"

namespace cli {
namespace {

// Declares the command that draws one scene to a PNG: its help text and its record, while the work
// is done by RunRender. The text and the record describe the same options and have to be changed
// together. The window names depend on the scene: shop, options, language and rating are listed
// for both the map and the stage but are reached by different ways, so a new name belongs in the
// list of the scene that can open it. Unlike in play, --stage may be left out here and counts as
// 1.
constexpr const char* kHelp = R"(usage: deepfold-cli render --scene entry|map|stage|result --out FILE.png
                           [--stage N] [--script FILE] [--seed S] [--size WxH]
                           [--window NAME | --banner NAME] [--language CODE]
                           [--data DIR] [--assets DIR] [--profile DIR | --memory]
                           [--services desktop|dummy] [--cloud DIR]

Draws one scene of the game with the software renderer, without a window, and
writes it to a PNG. The game runs on the headless engine (frames of 1/60 s) as
a player would see it:

  entry   the start scene, half a second in (its loading text)
  map     the stage map, after the start-up
  stage   stage N after entering it from the map and tapping the goal window;
          with --script, after the script's actions (the script language of
          `deepfold-cli play`)
  result  the result screen after the bot has played stage N

Each scene is left to settle (its fades and animations end) before it is drawn.
On the map, --window opens one of its windows from its button first:

  shop          the shop (the gold button)
  options       the options (the options button)
  language      the language list (the options' language button)
  rating        the rating prompt (the options' rating button)
  quit          the quit prompt (the back key)
  achievements  the achievements the local services hold
  leaderboard   the best scores the local services hold
  brief         the brief of stage N (its goals, best score and start button)
  tip           the tip that follows stage N's brief, when the briefing table
                has one

In the stage, --window opens one of the stage's windows after it settled:

  goal          the goal window the stage opens with, before its tap (no
                --script)
  pause         the pause window (the back key)
  shop          the shop (the gold button)
  options       the options, over the pause window (its settings button)
  language      the language list, over the options
  rating        the rating prompt, over the options
  sale          the click sale window

and --banner shows one of its banners, drawn once it stands whole: mine (the
mine warning), good, great, perfect (the clear grades), outofmoves, finish or
complete.

options:
  --scene NAME        entry, map, stage or result
  --out FILE.png      the picture to write
  --stage N           the stage of stage and result, or of the map's brief and
                      tip windows (default 1)
  --script FILE       actions to play in the stage before it is drawn (stage only)
  --seed S            the master seed of every random generator
  --size WxH          the picture's size in pixels (default 720x1280); a wider
                      picture shows the backdrop at the sides, a taller one more
                      of the screens' height
  --window NAME       a window of the map or the stage to open (see above)
  --banner NAME       a banner of the stage to show (stage only; see above)
  --language CODE     the texts in that language (a code of the language table)
  --data DIR          the data folder (default: the game's own data)
  --assets DIR        the pictures, sounds and fonts (default: the assets folder
                      beside the data folder, else the game's own)
  --profile DIR       start from (and keep) the progress in DIR/prefs.sqlite3
  --memory            keep nothing (the default)
  --services KIND     desktop (the default) or dummy platform services
  --cloud DIR         the desktop services' saved-games folder

exit status: 0 the picture was written, 1 the scene could not be reached or the
picture not written (a line on standard error says why), 2 bad arguments
)";

}  // namespace

// RunRender is used directly as the handler, so nothing is checked in between: the rules the help
// text gives, such as --window or --banner but not both, or --script for the stage alone, cannot
// be expressed in this record, which merely lists names. The first list holds the options that
// take a value, and --memory is the one flag. There is no --bot here, although the result scene is
// played by the bot: choosing that scene is enough. Compared with play, --player, --trace and
// --every-frame are absent too, so a command line cannot be carried over unchanged.
const Command kRenderCommand{"render", "draw a scene of the game to a PNG, without a window", kHelp, &RunRender,
                             {"--data", "--profile", "--services", "--cloud", "--seed", "--assets", "--scene",
                              "--stage", "--script", "--size", "--out", "--window", "--banner", "--language"},
                             {"--memory"}};

}  // namespace cli
