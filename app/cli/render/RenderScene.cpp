// deepfold-cli render's drawing: one scene of the game, drawn by the software renderer off-screen, to
// a PNG.
#include <stdlib.h>

#include <ostream>

#include "app/cli/GameSession.h"
#include "app/cli/ToolOptions.h"
#include "app/cli/play/PlayRunner.h"
#include "app/cli/render/RenderRun.h"
#include "engine/core/SceneManager.h"
#include "engine/sdl/AssetPack.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlSystem.h"
#include "game/GameManager.h"

namespace cli {
namespace {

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
        err << kRenderTool << ": " << (sceneWord ? "--scene '" + *sceneWord + "' is not entry, map, stage or result"
                                           : std::string("--scene NAME is missing"))
            << " (see --help)\n";
        return std::nullopt;
    }
    r.scene = *scene;
    const auto out = args.Option("--out");
    if (!out || out->empty()) {
        err << kRenderTool << ": --out FILE.png is missing (see --help)\n";
        return std::nullopt;
    }
    r.out = *out;
    if (const auto word = args.Option("--stage")) {
        const auto stage = ToolOptions::StageNumber(*word);
        if (!stage) {
            err << kRenderTool << ": --stage '" << *word << "' is not a stage number (1 or more)\n";
            return std::nullopt;
        }
        if (r.scene != RenderScene::Stage && r.scene != RenderScene::Result) {
            err << kRenderTool << ": --stage goes with --scene stage or result\n";
            return std::nullopt;
        }
        r.stage = *stage;
    }
    if (const auto path = args.Option("--script")) {
        if (r.scene != RenderScene::Stage) {
            err << kRenderTool << ": --script goes with --scene stage\n";
            return std::nullopt;
        }
        r.script = ToolOptions::ReadScript(*path, kRenderTool, err);
        if (!r.script)
            return std::nullopt;
    }
    if (const auto word = args.Option("--size")) {
        const auto size = ToolOptions::ParseSize(*word);
        if (!size) {
            err << kRenderTool << ": --size '" << *word << "' is not WIDTHxHEIGHT (1 to " << ToolOptions::kMaxSide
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
    if (!ToolOptions::CheckStage(*session.Manager(), r.stage, r.script ? &*r.script : nullptr, kRenderTool, err)) {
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

}  // namespace

int RunRender(const Args& args, std::ostream& out, std::ostream& err) {
    auto request = ReadRequest(args, err);
    if (!request)
        return kExitUsage;

    // Before the session, so that the renderer the engine holds goes before SDL does.
    // The software renderer needs no display: SDL's off-screen video driver.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::sdl::SdlSystem sdl;
    if (!sdl.ok()) {
        err << kRenderTool << ": " << sdl.error() << "\n";
        return kExitProblems;
    }
    GameSession session(kRenderTool);
    if (!session.Configure(args, err, GameSession::DefaultProfile::Memory))
        return kExitUsage;
    std::string error;
    const engine::sdl::AssetPack& assets = session.Assets();
    // Made before the engine, whose screen starts at the picture's size, so the scenes' cameras and
    // canvases are laid out for it from their first frame.
    std::unique_ptr<engine::sdl::SdlRenderer> renderer =
        engine::sdl::SdlRenderer::Offscreen(request->size.width, request->size.height, assets, error);
    if (!renderer) {
        err << kRenderTool << ": " << error << "\n";
        return kExitProblems;
    }
    const engine::sdl::SdlRenderer::Rect viewport = renderer->viewport();
    session.SetScreenSize(viewport.w, viewport.h);

    int rc = kExitOk;
    if (!ReachScene(session, *request, err, error, rc)) {
        if (!error.empty())
            err << kRenderTool << ": " << error << "\n";
        return rc;
    }
    // Drawn once, in one more frame: the settling frames need no pictures.
    engine::sdl::SdlRenderer* drawn = renderer.get();
    session.engine().SetRenderer(std::move(renderer));
    session.Runner().StepFrame();
    if (!drawn->SavePng(request->out, error)) {
        err << kRenderTool << ": " << error << "\n";
        return kExitProblems;
    }
    session.Shutdown();
    out << request->out << "\n";
    return kExitOk;
}

}  // namespace cli
