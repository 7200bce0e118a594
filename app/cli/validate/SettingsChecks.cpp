/*
 * Loads the settings through the game's own readers while capturing the engine's log, then turns
 * each captured line whose level is not Info into a general problem.
 */
#include "app/cli/validate/SettingsChecks.h"

#include <string>

#include "engine/core/Debug.h"
#include "services/FirebaseConfig.h"
#include "services/util/SecurePlayerPrefs.h"

namespace cli {

void CheckSettings(ProblemList& problems) {
    using larkspur::fennel::util::SecurePlayerPrefs;
    // Has to exist before the readers run, or their complaints would be missed.
    engine::DebugLogCapture log;
    SecurePlayerPrefs::Reset();
    SecurePlayerPrefs::IsReady();
    SecurePlayerPrefs::Reset();  // the next user reads the settings afresh
    FirebaseConfig config;
    config.LoadBuiltInValues();
    for (const auto& line : log.Lines())
        if (line.level != engine::LogLevel::Info)
            problems.AddGeneral("settings.json: " + line.text);
}

}  // namespace cli
