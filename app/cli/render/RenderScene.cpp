// deepfold-cli render: one scene of the game, drawn by the software renderer off-screen, to a PNG.
#include <stdlib.h>

#include <ostream>

#include "app/cli/Commands.h"
#include "app/cli/GameSession.h"
#include "app/cli/ToolOptions.h"
#include "app/cli/play/PlayRunner.h"
#include "engine/core/SceneManager.h"
#include "engine/sdl/AssetPack.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlSystem.h"
#include "game/GameManager.h"

namespace cli {
namespace {

constexpr const char* kHelp = R"(usage: deepfold-cli render --scene entry|map|stage|result --out FILE.png
                           [--stage N] [--script FILE] [--seed S] [--size WxH]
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

options:
  --scene NAME        entry, map, stage or result
  --out FILE.png      the picture to write
  --stage N           the stage of stage and result (default 1)
  --script FILE       actions to play in the stage before it is drawn (stage only)
  --seed S            the master seed of every random generator
  --size WxH          the picture's size in pixels (default 720x1280); a wider
                      picture gets bars at the sides, a taller one shows more world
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

constexpr const char* kTool = "deepfold-cli render";

enum class RenderScene : int { Entry = 0, Map = 1, Stage = 2, Result = 3 };

// Virtual seconds each scene is left to run before it is drawn: past its fade-in (0.3 s) and the
// first animations; the result screen also counts its score up and lights its stars.
constexpr double kEntrySeconds = 0.5;
constexpr double kSettleSeconds = 2;
constexpr double kResultSettleSeconds = 8;
constexpr double kResultLoadSeconds = 10;

std::optional<RenderScene> SceneNamed(const std::string& name) {
    if (name == "entry")
        return RenderScene::Entry;
    if (name == "map")
        return RenderScene::Map;
    if (name == "stage")
        return RenderScene::Stage;
    if (name == "result")
        return RenderScene::Result;
    return std::nullopt;
}

struct Request {
    RenderScene scene = RenderScene::Map;
    int stage = 1;
    std::optional<PlayScript> script;
    ToolOptions::Size size{720, 1280};
    std::string out;
};

// The request in the options, or none after one line on `err`.
std::optional<Request> ReadRequest(const Args& args, std::ostream& err) {
    Request r;
    const auto sceneWord = args.Option("--scene");
    const auto scene = sceneWord ? SceneNamed(*sceneWord) : std::nullopt;
    if (!scene) {
        err << kTool << ": " << (sceneWord ? "--scene '" + *sceneWord + "' is not entry, map, stage or result"
                                           : std::string("--scene NAME is missing"))
            << " (see --help)\n";
        return std::nullopt;
    }
    r.scene = *scene;
    const auto out = args.Option("--out");
    if (!out || out->empty()) {
        err << kTool << ": --out FILE.png is missing (see --help)\n";
        return std::nullopt;
    }
    r.out = *out;
    if (const auto word = args.Option("--stage")) {
        const auto stage = ToolOptions::StageNumber(*word);
        if (!stage) {
            err << kTool << ": --stage '" << *word << "' is not a stage number (1 or more)\n";
            return std::nullopt;
        }
        if (r.scene != RenderScene::Stage && r.scene != RenderScene::Result) {
            err << kTool << ": --stage goes with --scene stage or result\n";
            return std::nullopt;
        }
        r.stage = *stage;
    }
    if (const auto path = args.Option("--script")) {
        if (r.scene != RenderScene::Stage) {
            err << kTool << ": --script goes with --scene stage\n";
            return std::nullopt;
        }
        r.script = ToolOptions::ReadScript(*path, kTool, err);
        if (!r.script)
            return std::nullopt;
    }
    if (const auto word = args.Option("--size")) {
        const auto size = ToolOptions::ParseSize(*word);
        if (!size) {
            err << kTool << ": --size '" << *word << "' is not WIDTHxHEIGHT (1 to " << ToolOptions::kMaxSide
                << " pixels each)\n";
            return std::nullopt;
        }
        r.size = *size;
    }
    return r;
}

// Runs the game to the asked scene and lets it settle. False with `error` set.
bool ReachScene(GameSession& session, const Request& r, std::ostream& err, std::string& error, int& rc) {
    if (r.scene == RenderScene::Entry) {
        session.Begin();
        session.Runner().RunFor(kEntrySeconds);
        return true;
    }
    if (!session.Start(err)) {
        rc = kExitProblems;
        return false;
    }
    if (r.scene == RenderScene::Map) {
        session.Runner().RunFor(kSettleSeconds);
        return true;
    }
    if (!ToolOptions::CheckStage(*session.Manager(), r.stage, r.script ? &*r.script : nullptr, kTool, err)) {
        rc = kExitUsage;
        return false;
    }
    PlayRunner runner(session);
    bool ok = runner.EnterStage(r.stage, error);
    if (ok && r.script)
        ok = runner.RunScript(r.script->Actions(), error);
    if (ok && r.scene == RenderScene::Result)
        ok = runner.RunBot(error) && runner.Finish(error);
    if (!ok) {
        rc = kExitProblems;
        return false;
    }
    if (r.scene == RenderScene::Stage) {
        session.Runner().RunFor(kSettleSeconds);
        return true;
    }
    const bool loaded = session.Runner().RunUntil(
        [] { return engine::SceneManager::ActiveScene().buildIndex == static_cast<int>(SceneState::SS_Result); },
        kResultLoadSeconds);
    if (!loaded) {
        error = "the result scene did not load";
        rc = kExitProblems;
        return false;
    }
    session.Runner().RunFor(kResultSettleSeconds);
    return true;
}

int RunRender(const Args& args, std::ostream& out, std::ostream& err) {
    auto request = ReadRequest(args, err);
    if (!request)
        return kExitUsage;

    // Before the session, so that the renderer the engine holds goes before SDL does.
    // The software renderer needs no display: SDL's off-screen video driver.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::sdl::SdlSystem sdl;
    if (!sdl.ok()) {
        err << kTool << ": " << sdl.error() << "\n";
        return kExitProblems;
    }
    GameSession session(kTool);
    if (!session.Configure(args, err, GameSession::DefaultProfile::Memory))
        return kExitUsage;
    std::string error;
    const engine::sdl::AssetPack& assets = session.Assets();
    // Made before the engine: the screen takes the picture's size, so the scenes' cameras and
    // canvases are laid out for it from their first frame.
    std::unique_ptr<engine::sdl::SdlRenderer> renderer =
        engine::sdl::SdlRenderer::Offscreen(request->size.width, request->size.height, assets, error);
    if (!renderer) {
        err << kTool << ": " << error << "\n";
        return kExitProblems;
    }

    int rc = kExitOk;
    if (!ReachScene(session, *request, err, error, rc)) {
        if (!error.empty())
            err << kTool << ": " << error << "\n";
        return rc;
    }
    // Drawn once, in one more frame: the settling frames need no pictures.
    engine::sdl::SdlRenderer* drawn = renderer.get();
    session.engine().SetRenderer(std::move(renderer));
    session.Runner().StepFrame();
    if (!drawn->SavePng(request->out, error)) {
        err << kTool << ": " << error << "\n";
        return kExitProblems;
    }
    session.Shutdown();
    out << request->out << "\n";
    return kExitOk;
}

}  // namespace

const Command kRenderCommand{"render", "draw a scene of the game to a PNG, without a window", kHelp, &RunRender,
                             {"--data", "--profile", "--services", "--cloud", "--seed", "--assets", "--scene",
                              "--stage", "--script", "--size", "--out"},
                             {"--memory"}};

}  // namespace cli
