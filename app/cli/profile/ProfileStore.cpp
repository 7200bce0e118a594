/*
 * Opens a profile folder as the preferences store of an engine, so that commands can read and
 * write saved values without a game session. Open finds the folder, opens its store and hands both
 * to a new engine. OpenSecure does the same with a data folder, then makes sure the secure store
 * is ready. Changes reach the disk through Save, so a command that writes must call it before the
 * object goes away.
 */
#include "app/cli/profile/ProfileStore.h"

#include <ostream>

#include "app/cli/ToolData.h"
#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SqlitePrefsStore.h"
#include "services/util/SecurePlayerPrefs.h"

namespace cli {

using larkspur::fennel::util::SecurePlayerPrefs;

ProfileStore::ProfileStore(std::string tool) : tool_(std::move(tool)) {}

// Closes the file with the engine; nothing unsaved is written.
ProfileStore::~ProfileStore() = default;

int ProfileStore::Open(const Args& args, std::ostream& err) { return Open(args, err, std::nullopt); }

int ProfileStore::Open(const Args& args, std::ostream& err, std::optional<std::filesystem::path> data) {
    const auto given = args.Option("--profile");
    folder_ = given ? std::filesystem::path(*given) : engine::Application::PlayerPersistentDataPath();
    std::error_code ec;
    // Tested before the store is opened, so a mistyped folder is a usage error rather than a
    // failure to open.
    if (!std::filesystem::is_directory(folder_, ec)) {
        err << tool_ << ": profile folder '" << folder_.string() << "' does not exist\n";
        return kExitUsage;
    }
    auto store = std::make_unique<engine::SqlitePrefsStore>(folder_);
    if (!store->IsOpen()) {
        err << tool_ << ": cannot open the profile '" << store->Path().string() << "'\n";
        return kExitProblems;
    }
    engine::EngineDef def;
    def.persistentDataPath = folder_;
    // The engine owns the store from here on, and the local pointer is empty.
    def.store = std::move(store);
    if (data)
        def.dataFolder = *data;
    engine_ = std::make_unique<engine::Engine>(std::move(def));
    return kExitOk;
}

int ProfileStore::OpenSecure(const Args& args, std::ostream& err) {
    // Resolved before the profile is opened, so a bad data option leaves the profile untouched.
    const auto data = DataFolderOption(args, err);
    if (!data)
        return kExitUsage;
    if (const int status = Open(args, err, data); status != kExitOk)
        return status;
    bool ready = false;
    std::string why;
    {
        // The store says why it is off; that becomes this command's one line.
        engine::DebugLogCapture log;
        // Asked while the capture is alive, since the reason appears only in the log; the last
        // line logged is the one kept.
        ready = SecurePlayerPrefs::IsReady();
        if (!log.Lines().empty())
            why = log.Lines().back().text;
    }
    if (!ready) {
        err << tool_ << ": the secure store is off with the data in '" << data->string() << "' (" << why << ")\n";
        return kExitProblems;
    }
    return kExitOk;
}

bool ProfileStore::Save(std::ostream& err) {
    // Goes through the static PlayerPrefs, as the store was moved into the engine; a successful
    // Open has to come first.
    if (engine::PlayerPrefs::Save())
        return true;
    err << tool_ << ": the profile in '" << folder_.string() << "' could not be saved\n";
    return false;
}

}  // namespace cli
