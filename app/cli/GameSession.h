// One run of the game, as the tools and the window start it: the data folder, the asset pack, the
// profile, the platform services and the seed from the command line; the entry scene's start-up up
// to the stage map; and the application's own end, which saves.
//
//   GameSession session("deepfold-cli play");
//   if (!session.Configure(args, err, GameSession::DefaultProfile::Memory) || !session.Start(err))
//       return kExitUsage;
//   ... drive session.Runner() ...
//   session.Shutdown();  // the game manager writes the full save, then the settings
//
// The window runs the same start-up on an engine with real backends: Begin with an EngineSetup
// that installs them (and a real clock, or the virtual one stepped per frame), then frames.
//
// Shared by `play`, `profile`, `render` and the window. Configure turns the options into one EngineDef
// (data folder, profile, store, seed, calendar, log sink) and Begin makes the session's engine from
// it, so a session changes nothing outside its engine: sessions run one after another in one
// process (tests do), and several at once on several threads, one per thread (a session is used
// on the thread that began it).
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/cli/Command.h"
#include "engine/core/Debug.h"
#include "engine/core/FoundObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/sdl/AssetPack.h"
#include "engine/ui/SpriteSizes.h"
#include "services/api/ServiceKind.h"
#include "services/api/ServiceOptions.h"

class GameManager;
class TableManager;

namespace cli {

class GameSession {
public:
    // Where the profile lives when neither --profile nor --memory is given.
    enum class DefaultProfile : int {
        Memory = 0,     // nothing is kept: a tester's run never touches the player's progress
        PlayerOwn = 1,  // prefs.sqlite3 in the game's persistent-data folder
    };

    // Which clock drives the frames.
    enum class ClockKind : int {
        Virtual = 0,  // exact frames of 1/60 s, as fast as the machine allows (tools, tests)
        Real = 1,     // the wall clock (the window)
    };
    // How Begin builds the engine.
    struct EngineSetup {
        ClockKind clock = ClockKind::Virtual;
        // Puts the backends (renderer, input, audio) on the engine before the entry scene loads;
        // none keeps the headless ones.
        std::function<void(engine::Engine&)> install;
        // On the virtual clock, frames with nothing to do are passed over (the results are the
        // same); this runs each one instead.
        bool everyFrame = false;
    };

    // The options (with a value) and flags every command that runs the game takes.
    static constexpr const char* kOptions[] = {"--data", "--profile", "--services", "--cloud", "--seed", "--assets"};
    static constexpr const char* kFlags[] = {"--memory"};
    // Virtual seconds the start-up may take to reach the stage map before the run gives up.
    static constexpr double kStartUpSeconds = 30;
    // The date the calendar shows at virtual time 0 of a seeded run.
    static constexpr int kSeededYear = engine::HeadlessRunner::kCalendarYear;

    // `tool` begins every error line ("deepfold-cli play").
    explicit GameSession(std::string tool);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Reads the options into the engine's def: the data folder, the asset pack, the profile, the
    // services and the seed. False after one line on `err` (the command then exits with
    // kExitUsage).
    bool Configure(const Args& args, std::ostream& err, DefaultProfile whenUnset);
    // Before Begin: the sprite sizes of this session's asset pack, read already (by another session
    // on the same pack), so that Begin does not read them again.
    void ShareSprites(std::shared_ptr<const engine::SpriteSizes> sprites) { sprites_ = std::move(sprites); }
    // Before Begin: the tables of this session's data folder, loaded already (by another session on
    // the same folder), so that the game does not load them again. Its log then lacks the loading's
    // lines: they were written once, by the session that loaded them.
    void ShareTables(std::shared_ptr<const TableManager> tables) { def_.gameData = std::move(tables); }
    // Before Begin: the drawing area the engine starts with (the picture of a renderer made before
    // the engine, so that the scenes are laid out for it from their first frame).
    void SetScreenSize(int width, int height) {
        def_.screenWidth = width;
        def_.screenHeight = height;
    }
    // The sprite sizes the engine uses, once begun; hand them to the next session of the same pack.
    const std::shared_ptr<const engine::SpriteSizes>& Sprites() const { return sprites_; }
    // The tables the game loaded or was given, once started; hand them to the next session of the
    // same data folder.
    std::shared_ptr<const TableManager> Tables() const;
    // Builds the engine from the def as `setup` says (the sprite sizes and the services put in
    // place), registers the scenes and asks for the entry scene, which loads in the first frame.
    // Runs no frame.
    void Begin(const EngineSetup& setup);
    void Begin();  // the headless engine
    // Begin on the virtual clock, then frames until the game manager's start-up has changed to the
    // stage map. False after one line on `err`.
    bool Start(std::ostream& err, const EngineSetup& setup);
    bool Start(std::ostream& err);  // the headless engine
    // The stage map is loaded and the game manager knows it.
    bool OnStageMap() const;
    // Ends the application as the game ends: every component hears of the quit, then every object
    // is destroyed, the game manager saving on its way out; the engine goes with all it held.
    // Runs once; the destructor calls it.
    void Shutdown();

    // The virtual-clock runner; only when the session began on the virtual clock.
    engine::HeadlessRunner& Runner() { return *runner_; }
    bool Running() const { return runner_ != nullptr || realEngine_ != nullptr; }
    // The engine of either clock, once begun.
    engine::Engine& engine() { return runner_ ? runner_->engine() : *realEngine_; }
    // The asset pack (--assets, else the assets beside the data folder, else the source's assets/).
    const engine::sdl::AssetPack& Assets() const { return assets_; }
    // One line on `err` for each part of the saved progress the start-up found unreadable and kept
    // aside (Start does it; the window once it reaches the map). Once.
    void ReportStartUp(std::ostream& err);
    // After Shutdown: true after one line on `err` when the profile refused to take the progress.
    bool ReportUnsaved(std::ostream& err) const;
    // The scene's game manager, once the entry scene has made it; never creates one.
    GameManager* Manager() const;
    // Every line the game's logger and the engine's debug log wrote since Configure, in order, each
    // without its line end, when Configure was asked for a trace (--trace); else none, as the lines
    // go nowhere.
    std::vector<std::string> Log() const;
    std::optional<std::uint64_t> Seed() const { return seed_; }
    // "desktop" (the default) or "dummy".
    const std::string& Services() const { return services_; }

private:
    bool ConfigureProfile(const Args& args, std::ostream& err, DefaultProfile whenUnset);
    bool ConfigureServices(const Args& args, std::ostream& err);
    bool ConfigureAssets(const Args& args, std::ostream& err);
    bool ConfigureSeed(const Args& args, std::ostream& err);

    std::string tool_;
    engine::EngineDef def_;  // until Begin makes the engine from it
    bool trace_ = false;
    std::vector<engine::DebugLogCapture::Line> traced_;  // with a trace: every line the engine logged
    std::unique_ptr<engine::HeadlessRunner> runner_;
    std::unique_ptr<engine::Engine> realEngine_;  // instead of runner_ on the real clock
    // Asked for several times a frame by the tools' loops; inactive or not, it is the one.
    mutable engine::FoundObject<GameManager> manager_{true};
    engine::sdl::AssetPack assets_;
    std::shared_ptr<const engine::SpriteSizes> sprites_;
    std::optional<std::uint64_t> seed_;
    std::string services_ = "desktop";
    larkspur::fennel::api::ServiceKind serviceKind_ = larkspur::fennel::api::ServiceKind::Desktop;
    larkspur::fennel::api::ServiceOptions serviceOptions_;
    bool shutDown_ = false;
    bool reportedStartUp_ = false;
    bool unsaved_ = false;  // at Shutdown the store still held changes it had refused
    int refusedSaves_ = 0;
    std::filesystem::path profilePath_;  // the store on disk, if one
};

}  // namespace cli
