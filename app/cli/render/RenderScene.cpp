// deepfold-cli render's drawing: one scene of the game, drawn by the software renderer off-screen, to
// a PNG.
#include <stdlib.h>

#include <algorithm>
#include <cassert>
#include <charconv>
#include <ostream>
#include <string>
#include <vector>

#include "app/cli/GameSession.h"
#include "app/cli/ToolOptions.h"
#include "app/cli/play/PlayRunner.h"
#include "app/cli/render/RenderRun.h"
#include "engine/core/SceneManager.h"
#include "engine/sdl/AssetPack.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlSystem.h"
#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "game/OptionWindow.h"
#include "game/StageMapCanvas.h"
#include "scenes/templates/ClearGradeBannerTemplate.h"
#include "scenes/templates/ClosingBannerTemplate.h"
#include "scenes/templates/MineWarningBannerTemplate.h"
#include "scenes/templates/OutOfMovesBannerTemplate.h"
#include "scenes/templates/StageCompleteBannerTemplate.h"
#include "stage/BriefWindow.h"
#include "stage/ClickCountSaleWindow.h"
#include "stage/GameStageCanvas.h"
#include "stage/GoalWindow.h"
#include "stage/TipWindow.h"
#include "tables/BriefingData.h"
#include "tables/LanguageData.h"
#include "tables/UiTranslator.h"

namespace cli {
namespace {

enum class RenderScene : int { Entry = 0, Map = 1, Stage = 2, Result = 3 };

// Virtual seconds each scene is left to run before it is drawn: past its fade-in (0.3 s) and the
// first animations; the result screen also counts its score up and lights its stars.
constexpr double kEntrySeconds = 0.5;
constexpr double kSettleSeconds = 2;
constexpr double kTipSettleSeconds = 1;
constexpr double kGoalSettleSeconds = 1;  // its fade-in; it closes itself after a few seconds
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

// The windows --window opens, by name, on the map and in the stage.
const std::vector<std::string>& MapWindowNames() {
    static const std::vector<std::string> names{"shop",         "options",     "language", "rating", "quit",
                                                "achievements", "leaderboard", "brief",    "tip"};
    return names;
}

const std::vector<std::string>& StageWindowNames() {
    static const std::vector<std::string> names{"goal", "pause", "shop", "options", "language", "rating", "sale"};
    return names;
}

std::string Listed(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& n : names)
        list += (list.empty() ? "" : ", ") + n;
    return list;
}

// The banners --banner shows over the stage, each drawn once it stands whole: past its pop, before
// its fade.
struct Banner {
    std::string name;
    double seconds;
    void (*show)(GameStageCanvas&);
};

const std::vector<Banner>& Banners() {
    using G = MainBoard::CellClearGrade;
    constexpr double kGrade = ClearGradeBannerTemplate::kLength * 0.45;
    static const std::vector<Banner> banners{
        {"mine", MineWarningBannerTemplate::kLength * 0.375, [](GameStageCanvas& c) { c.ShowMineWarning(); }},
        {"good", kGrade, [](GameStageCanvas& c) { c.ShowFxCellClearGrade(G::CCG_Good); }},
        {"great", kGrade, [](GameStageCanvas& c) { c.ShowFxCellClearGrade(G::CCG_Great); }},
        {"perfect", kGrade, [](GameStageCanvas& c) { c.ShowFxCellClearGrade(G::CCG_Perfect); }},
        {"outofmoves", OutOfMovesBannerTemplate::kLength * 0.6, [](GameStageCanvas& c) { c.ShowFxOutOfMoves(); }},
        {"finish", ClosingBannerTemplate::kLength * 0.6, [](GameStageCanvas& c) { c.ShowFxClosing(); }},
        {"complete", StageCompleteBannerTemplate::kLength * 0.6, [](GameStageCanvas& c) { c.ShowStageComplete(); }},
    };
    return banners;
}

const Banner* BannerNamed(const std::string& name) {
    for (const Banner& b : Banners())
        if (b.name == name)
            return &b;
    return nullptr;
}

struct Request {
    RenderScene scene = RenderScene::Map;
    int stage = 1;
    std::optional<std::string> window;
    const Banner* banner = nullptr;
    std::optional<int> language;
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
        const std::optional<std::string> window = args.Option("--window");
        const bool stageWindow = r.scene == RenderScene::Map && window && (*window == "brief" || *window == "tip");
        if (r.scene != RenderScene::Stage && r.scene != RenderScene::Result && !stageWindow) {
            err << kRenderTool << ": --stage goes with --scene stage or result, or the map's brief or tip window\n";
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
    if (const auto word = args.Option("--window")) {
        if (r.scene != RenderScene::Map && r.scene != RenderScene::Stage) {
            err << kRenderTool << ": --window goes with --scene map or stage\n";
            return std::nullopt;
        }
        const bool map = r.scene == RenderScene::Map;
        const auto& names = map ? MapWindowNames() : StageWindowNames();
        if (std::find(names.begin(), names.end(), *word) == names.end()) {
            err << kRenderTool << ": --window '" << *word << "' is not a window of the " << (map ? "map" : "stage")
                << " (" << Listed(names) << ")\n";
            return std::nullopt;
        }
        if (*word == "goal" && r.script) {
            err << kRenderTool << ": --window goal is the stage's start and goes without --script\n";
            return std::nullopt;
        }
        r.window = *word;
    }
    if (const auto word = args.Option("--banner")) {
        if (r.scene != RenderScene::Stage) {
            err << kRenderTool << ": --banner goes with --scene stage\n";
            return std::nullopt;
        }
        r.banner = BannerNamed(*word);
        if (!r.banner) {
            std::vector<std::string> names;
            for (const Banner& b : Banners())
                names.push_back(b.name);
            err << kRenderTool << ": --banner '" << *word << "' is not a banner of the stage (" << Listed(names)
                << ")\n";
            return std::nullopt;
        }
        if (r.window) {
            err << kRenderTool << ": --banner and --window exclude each other\n";
            return std::nullopt;
        }
    }
    if (const auto word = args.Option("--language")) {
        int code = 0;
        const char* end = word->data() + word->size();
        const auto [ptr, ec] = std::from_chars(word->data(), end, code);
        if (ec != std::errc{} || ptr != end || code < 1) {
            err << kRenderTool << ": --language '" << *word << "' is not a language code (1 or more)\n";
            return std::nullopt;
        }
        r.language = code;
    }
    return r;
}

// Every text of the scene in the language `code`, as the language window does it; false with one
// line on `err` when the language table has no such enabled language.
bool ApplyLanguage(GameManager& gm, int code, std::ostream& err) {
    std::string codes;
    bool found = false;
    for (const LanguageData& l : gm.LanguageTbl().LanguageList()) {
        if (!l.enable_)
            continue;
        codes += (codes.empty() ? "" : ", ") + std::to_string(l.code_);
        found = found || l.code_ == code;
    }
    if (!found) {
        err << kRenderTool << ": --language " << code << " is not a language of the language table (" << codes
            << ")\n";
        return false;
    }
    gm.SetLanguage(code);
    for (UiTranslator* t : engine::FindObjectsOfType<UiTranslator>(true))
        t->Translate();
    return true;
}

// Opens the window from the map's own handlers, as its buttons do, and lets it settle.
bool OpenWindow(GameSession& session, const std::string& name, int stage, std::string& error) {
    auto* map = engine::FindObjectOfType<StageMapCanvas>();
    if (!map) {
        error = "the stage map is not on screen";
        return false;
    }
    if (name == "brief" || name == "tip") {
        GameManager& gm = *session.Manager();
        gm.SetSelectedStage(stage);
        map->OpenBriefWindow();
        if (name == "tip") {
            // As the brief's start button goes on to it, whatever stages the player has opened.
            map->Tip()->WindowShowHide(true);
            map->Tip()->Init(*gm.GetBriefingData(stage));
            map->Brief()->WindowShowHide(false);
            // The tip goes on to the stage after a few seconds.
            session.Runner().RunFor(kTipSettleSeconds);
            return true;
        }
    }
    if (name == "shop")
        map->OnGoldButtonClick();
    if (name == "quit")
        map->OnBackButtonPress();
    if (name == "options" || name == "language" || name == "rating")
        map->OnOptionButtonClick();
    if (name == "language")
        map->Options()->OnLanguageButtonClick();
    if (name == "rating")
        map->Options()->OnRatingButtonClick();
    if (name == "achievements")
        map->OnAchievementButtonClick();
    if (name == "leaderboard")
        map->OnRankingButtonClick();
    session.Runner().RunFor(kSettleSeconds);
    return true;
}

// Opens the window as the stage's buttons do (options and the windows under them from the pause
// window, as in the game), and lets it settle. The goal window is the one the stage opens with.
bool OpenStageWindow(GameSession& session, const std::string& name, int stage, std::string& error) {
    auto* canvas = engine::FindObjectOfType<GameStageCanvas>();
    if (!canvas) {
        error = "the stage is not on screen";
        return false;
    }
    const bool options = name == "options" || name == "language" || name == "rating";
    if (name == "pause" || options)
        canvas->OnBackButtonPress();
    if (options) {
        auto* window = engine::FindObjectOfType<OptionWindow>(true);
        assert(window && "the stage has its options window");
        window->WindowShowHide(true);
        if (name == "language")
            window->OnLanguageButtonClick();
        if (name == "rating")
            window->OnRatingButtonClick();
    }
    if (name == "shop")
        canvas->ShowShopWindow();
    if (name == "sale")
        canvas->SaleWindow()->OpenWindow(stage);
    session.Runner().RunFor(kSettleSeconds);
    return true;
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
    // Chosen before the scene is reached, so that texts set from code (stage numbers, the shop's
    // reasons) are in it too, as after a restart in that language.
    if (r.language && !ApplyLanguage(*session.Manager(), *r.language, err)) {
        rc = kExitUsage;
        return false;
    }
    if (r.scene == RenderScene::Map) {
        if (r.window == "tip" && !session.Manager()->GetBriefingData(r.stage)) {
            err << kRenderTool << ": stage " << r.stage << " has no tip (the briefing table names none)\n";
            rc = kExitUsage;
            return false;
        }
        session.Runner().RunFor(kSettleSeconds);
        if (r.window && !OpenWindow(session, *r.window, r.stage, error)) {
            rc = kExitProblems;
            return false;
        }
        return true;
    }
    if (!ToolOptions::CheckStage(*session.Manager(), r.stage, r.script ? &*r.script : nullptr, kRenderTool, err)) {
        rc = kExitUsage;
        return false;
    }
    PlayRunner runner(session);
    // The goal window is drawn as the stage opens with it, before the tap; it closes by itself later.
    if (r.window == "goal") {
        if (!runner.ReachGoalWindow(r.stage, error)) {
            rc = kExitProblems;
            return false;
        }
        session.Runner().RunFor(kGoalSettleSeconds);
        return true;
    }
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
        if (r.window && !OpenStageWindow(session, *r.window, r.stage, error)) {
            rc = kExitProblems;
            return false;
        }
        if (r.banner) {
            r.banner->show(*engine::FindObjectOfType<GameStageCanvas>());
            session.Runner().RunFor(r.banner->seconds);
        }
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
    if (request->language && request->scene == RenderScene::Entry) {
        GameManager* gm = session.Manager();
        if (!gm || !ApplyLanguage(*gm, *request->language, err))
            return kExitUsage;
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
    return session.ReportUnsaved(err) ? kExitProblems : kExitOk;
}

}  // namespace cli
