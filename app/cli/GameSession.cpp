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

namespace cli {
namespace {

// The calendar of a seeded run: a fixed day, moved on by the virtual clock, so that every stamp
// in the log and every saved date is the same on every run.
engine::DateTime SeededNow() {
    using namespace std::chrono;
    const auto ms = static_cast<std::int64_t>(engine::Time::unscaledTime() * 1000.0 + 0.5);
    const sys_days base = year_month_day{year{GameSession::kSeededYear}, month{1}, day{1}};
    const auto at = sys_time<milliseconds>(base) + milliseconds(ms);
    const sys_days dayOf = floor<days>(at);
    const year_month_day ymd(dayOf);
    const hh_mm_ss tod(at - dayOf);
    return engine::DateTime{int(ymd.year()),
                            static_cast<int>(unsigned(ymd.month())),
                            static_cast<int>(unsigned(ymd.day())),
                            static_cast<int>(tod.hours().count()),
                            static_cast<int>(tod.minutes().count()),
                            static_cast<int>(tod.seconds().count()),
                            static_cast<int>(tod.subseconds().count())};
}

}  // namespace

GameSession::GameSession(std::string tool) : tool_(std::move(tool)) {}

GameSession::~GameSession() { Shutdown(); }

bool GameSession::Configure(const Args& args, std::ostream& err, DefaultProfile whenUnset) {
    previousData_ = engine::Resources::DataFolder();
    previousPersistent_ = engine::Application::PersistentDataPath();
    previousLogFunc_ = LogWrapper::Instance().ExtLogFunc();
    previousScreen_ = {engine::Screen::width(), engine::Screen::height()};
    configured_ = true;
    // From the first line on: the table loading and the scenes' start write here. Kept only for a
    // trace: a long run would pile the lines up.
    if (args.Flag("--trace"))
        capture_ = std::make_unique<engine::DebugLogCapture>();
    else
        previousSink_ = engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
    LogWrapper::Instance().SetExtLogFunc(&GameManager::WriteLog);

    if (!UseDataFolder(args, err))
        return false;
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
    assets_ = engine::sdl::AssetPack::Locate(given.value_or(""), engine::Resources::DataFolder(),
                                             DEEPFOLD_DEFAULT_ASSETS);
    spritesLoaded_ = true;
    // The real picture sizes, so that headless runs lay out the screens as the window does.
    engine::SpriteCatalog::LoadFolder(assets_.sprites());
    return true;
}

bool GameSession::ConfigureSeed(const Args& args, std::ostream& err) {
    const auto given = args.Option("--seed");
    if (!given)
        return true;
    std::uint64_t seed = 0;
    const auto r = std::from_chars(given->data(), given->data() + given->size(), seed);
    if (given->empty() || r.ec != std::errc() || r.ptr != given->data() + given->size()) {
        err << tool_ << ": --seed '" << *given << "' is not a whole number from 0 to 18446744073709551615\n";
        return false;
    }
    seed_ = seed;
    engine::SeedSource::SetMasterSeed(seed);
    engine::Calendar::SetSource(&SeededNow);
    return true;
}

bool GameSession::ConfigureProfile(const Args& args, std::ostream& err, DefaultProfile whenUnset) {
    const auto folder = args.Option("--profile");
    const bool memory = args.Flag("--memory");
    if (folder && memory) {
        err << tool_ << ": --profile and --memory exclude each other\n";
        return false;
    }
    if (memory || (!folder && whenUnset == DefaultProfile::Memory)) {
        engine::PlayerPrefs::UseStore(std::make_unique<engine::MemoryPrefsStore>());
        return true;
    }
    std::unique_ptr<engine::SqlitePrefsStore> store;
    std::string why;
    {
        // The store's own line says why it cannot be used or what it moved aside.
        engine::DebugLogCapture log(true);
        if (folder) {
            engine::Application::SetPersistentDataPath(*folder);
            store = std::make_unique<engine::SqlitePrefsStore>(*folder);
        } else {
            store = std::make_unique<engine::SqlitePrefsStore>();
        }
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
    engine::PlayerPrefs::UseStore(std::move(store));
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
    api::ServiceOptions options;
    if (cloud)
        options.cloudDir = *cloud;
    if (auto profile = args.Option("--profile"))
        options.profileDir = *profile;
    services_ = std::string(api::ServiceKindName(kind));
    servicesChosen_ = true;
    if (!api::Services::Use(kind, std::move(options))) {
        err << tool_ << ": the " << services_ << " services cannot be used here\n";
        return false;
    }
    return true;
}

void GameSession::Begin(const EngineSetup& setup) {
    if (setup.clock == ClockKind::Real) {
        realEngine_ = std::make_unique<engine::Engine>(std::make_unique<engine::RealClock>());
    } else {
        runner_ = std::make_unique<engine::HeadlessRunner>();
        runner_->SetPassIdleFrames(!setup.everyFrame);
    }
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

std::vector<std::string> GameSession::Log() const {
    std::vector<std::string> lines;
    if (capture_)
        for (const auto& line : capture_->Lines()) {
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
        runner_.reset();
        realEngine_.reset();
    }
    // The game's last save is behind us: whatever the store still has not taken is lost.
    unsaved_ = engine::PlayerPrefs::HasUnsavedChanges();
    refusedSaves_ = engine::PlayerPrefs::RefusedSaves();
    if (configured_)
        Restore();
}

void GameSession::Restore() {
    engine::PlayerPrefs::UseStore(std::make_unique<engine::MemoryPrefsStore>());
    if (spritesLoaded_)
        engine::SpriteLibrary::Clear();
    if (servicesChosen_)
        larkspur::fennel::api::Services::Use(larkspur::fennel::api::ServiceKind::Dummy);
    engine::SeedSource::SetMasterSeed(std::nullopt);
    engine::Calendar::SetSource(nullptr);
    engine::Resources::SetDataFolder(previousData_);
    engine::Application::SetPersistentDataPath(previousPersistent_);
    LogWrapper::Instance().SetExtLogFunc(previousLogFunc_);
    if (!capture_)
        engine::Debug::SetSink(std::move(previousSink_));
    // A renderer sets the screen to its picture's size; the next session starts from the old one.
    engine::Screen::SetSize(previousScreen_.first, previousScreen_.second);
    // The capture's lines stay readable after the end: a shutdown writes lines too.
}

}  // namespace cli
