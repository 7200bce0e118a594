#include "app/cli/GameSession.h"

#include <chrono>
#include <charconv>
#include <ostream>

#include "app/cli/ToolData.h"
#include "engine/core/Calendar.h"
#include "engine/core/Random.h"
#include "engine/core/RealClock.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Resources.h"
#include "engine/platform/SqlitePrefsStore.h"
#include "engine/sdl/AssetPack.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/GameManager.h"
#include "game/LoadSave.h"
#include "scenes/SceneRegistry.h"
#include "services/api/Services.h"
#include "util/LogWrapper.h"

namespace cli {

GameSession::GameSession(std::string tool) : tool_(std::move(tool)) {}

GameSession::~GameSession() { Shutdown(); }

bool GameSession::Configure(const Args& args, std::ostream& err, DefaultProfile whenUnset) {
    // From the first line on: the table loading and the scenes' start write here. Kept only for a
    // trace: a long run would pile the lines up.
    trace_ = args.Flag("--trace");
    if (trace_)
        def_.logSink = [this](engine::LogLevel level, std::string_view msg) {
            traced_.push_back({level, std::string(msg)});
        };
    else
        def_.logSink = [](engine::LogLevel, std::string_view) {};

    const auto data = DataFolderOption(args, err);
    if (!data)
        return false;
    def_.dataFolder = *data;
    return ConfigureAssets(args, err) && ConfigureSeed(args, err) && ConfigureProfile(args, err, whenUnset) &&
           ConfigureServices(args, err);
}

bool GameSession::ConfigureAssets(const Args& args, std::ostream& err) {
    const auto given = args.Option("--assets");
    std::error_code ec;
    if (given && !std::filesystem::is_directory(*given, ec)) {
        err << tool_ << ": assets folder '" << *given << "' does not exist\n";
        return false;
    }
    assets_ = engine::sdl::AssetPack::Locate(given.value_or(""), def_.dataFolder, DEEPFOLD_DEFAULT_ASSETS);
    return true;
}

bool GameSession::ConfigureSeed(const Args& args, std::ostream& err) {
    const auto given = args.Option("--seed");
    if (!given) {
        def_.calendar = &engine::Calendar::SystemNow;
        return true;
    }
    std::uint64_t seed = 0;
    const auto r = std::from_chars(given->data(), given->data() + given->size(), seed);
    if (given->empty() || r.ec != std::errc() || r.ptr != given->data() + given->size()) {
        err << tool_ << ": --seed '" << *given << "' is not a whole number from 0 to 18446744073709551615\n";
        return false;
    }
    seed_ = seed;
    def_.masterSeed = seed;
    // A fixed day moved on by the clock, so that every stamp in the log and every saved date is
    // the same on every run.
    def_.calendar = &engine::HeadlessRunner::VirtualCalendar;
    return true;
}

bool GameSession::ConfigureProfile(const Args& args, std::ostream& err, DefaultProfile whenUnset) {
    const auto folder = args.Option("--profile");
    const bool memory = args.Flag("--memory");
    if (folder && memory) {
        err << tool_ << ": --profile and --memory exclude each other\n";
        return false;
    }
    if (memory || (!folder && whenUnset == DefaultProfile::Memory))
        return true;  // the def's memory store
    if (folder)
        def_.persistentDataPath = *folder;
    std::unique_ptr<engine::SqlitePrefsStore> store;
    std::string why;
    {
        // The store's own line says why it cannot be used or what it moved aside.
        engine::DebugLogCapture log(true);
        store = std::make_unique<engine::SqlitePrefsStore>(
            folder ? std::filesystem::path(*folder) : engine::Application::PlayerPersistentDataPath());
        if (!log.Lines().empty())
            why = log.Lines().back().text;
    }
    if (!store->IsOpen()) {
        err << tool_ << ": cannot open the profile '" << store->Path().string() << "'\n";
        return false;
    }
    // Otherwise the progress would just look reset.
    if (store->MovedAside())
        err << tool_ << ": " << why << "\n";
    profilePath_ = store->Path();
    def_.store = std::move(store);
    return true;
}

void GameSession::ReportStartUp(std::ostream& err) {
    if (reportedStartUp_)
        return;
    reportedStartUp_ = true;
    GameManager* gm = Manager();
    if (const LoadSave* ls = gm ? gm->LoadSaveCtl() : nullptr; ls && !ls->DamageNotice().empty())
        err << tool_ << ": " << ls->DamageNotice() << "\n";
}

bool GameSession::ReportUnsaved(std::ostream& err) const {
    if (!unsaved_)
        return false;
    err << tool_ << ": the progress of this run could not be saved: the profile '" << profilePath_.string()
        << "' refused " << refusedSaves_ << (refusedSaves_ == 1 ? " save" : " saves")
        << " (locked by another program, or read-only)\n";
    return true;
}

bool GameSession::ConfigureServices(const Args& args, std::ostream& err) {
    namespace api = larkspur::fennel::api;
    const auto cloud = args.Option("--cloud");
    // The tools run on the desktop services, as the game does; the placeholders are asked for.
    api::ServiceKind kind = api::ServiceKind::Desktop;
    if (auto name = args.Option("--services")) {
        const auto named = api::ServiceKindFromName(*name);
        if (!named || *named == api::ServiceKind::Android) {
            err << tool_ << ": --services '" << *name << "' is neither desktop nor dummy\n";
            return false;
        }
        kind = *named;
    }
    if (cloud && kind != api::ServiceKind::Desktop) {
        err << tool_ << ": --cloud needs --services desktop\n";
        return false;
    }
    if (cloud)
        serviceOptions_.cloudDir = *cloud;
    if (auto profile = args.Option("--profile"))
        serviceOptions_.profileDir = *profile;
    serviceKind_ = kind;
    services_ = std::string(api::ServiceKindName(kind));
    return true;
}

void GameSession::Begin(const EngineSetup& setup) {
    // The real picture sizes, so that headless runs lay out the screens as the window does. Read
    // with the engine's log in place, so a broken picture's line lands where the others do.
    const bool readSprites = !sprites_;
    if (setup.clock == ClockKind::Real) {
        def_.clock = std::make_unique<engine::RealClock>();
        realEngine_ = std::make_unique<engine::Engine>(std::move(def_));
    } else {
        runner_ = std::make_unique<engine::HeadlessRunner>(std::move(def_));
        runner_->SetPassIdleFrames(!setup.everyFrame);
    }
    if (readSprites)
        sprites_ = std::make_shared<const engine::SpriteSizes>(engine::SpriteCatalog::ReadFolder(assets_.sprites()));
    engine().def().sprites = sprites_;
    LogWrapper::Instance().SetExtLogFunc(&GameManager::WriteLog);
    larkspur::fennel::api::Services::Use(serviceKind_, serviceOptions_);
    if (setup.install)
        setup.install(engine());
    SceneRegistry::RegisterAll();
    engine::SceneManager::LoadScene(static_cast<int>(SceneState::SS_Entry));
}

void GameSession::Begin() { Begin(EngineSetup{}); }

bool GameSession::Start(std::ostream& err) { return Start(err, EngineSetup{}); }

bool GameSession::OnStageMap() const {
    const GameManager* gm = Manager();
    return gm && gm->CurrentScene() == SceneState::SS_StageMap &&
           engine::SceneManager::ActiveScene().buildIndex == static_cast<int>(SceneState::SS_StageMap);
}

bool GameSession::Start(std::ostream& err, const EngineSetup& setup) {
    EngineSetup virtualSetup = setup;
    virtualSetup.clock = ClockKind::Virtual;
    Begin(virtualSetup);
    const bool onMap = runner_->RunUntil([this] { return OnStageMap(); }, kStartUpSeconds);
    if (!onMap) {
        err << tool_ << ": the game did not reach the stage map within " << kStartUpSeconds
            << " s of start-up\n";
        return false;
    }
    ReportStartUp(err);
    return true;
}

GameManager* GameSession::Manager() const {
    if (!Running())
        return nullptr;
    return manager_.Get();
}

std::shared_ptr<const TableManager> GameSession::Tables() const {
    const GameManager* gm = Manager();
    return gm ? gm->SharedTables() : nullptr;
}

std::vector<std::string> GameSession::Log() const {
    std::vector<std::string> lines;
    if (trace_)
        for (const auto& line : traced_) {
            // The logger ends its lines itself; an entry is the line without its end.
            std::string_view text = line.text;
            if (text.ends_with('\n'))
                text.remove_suffix(1);
            lines.emplace_back(text);
        }
    return lines;
}

void GameSession::Shutdown() {
    if (shutDown_)
        return;
    shutDown_ = true;
    if (Running()) {
        engine().Shutdown();
        // The game's last save is behind us: whatever the store still has not taken is lost.
        unsaved_ = engine::PlayerPrefs::HasUnsavedChanges();
        refusedSaves_ = engine::PlayerPrefs::RefusedSaves();
        runner_.reset();
        realEngine_.reset();
    }
    // The traced lines stay readable after the end: a shutdown writes lines too.
}

}  // namespace cli
