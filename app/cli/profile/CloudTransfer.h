// `profile cloud-save` and `cloud-load`: the whole-save transfer run as the game runs it, through
// the game manager and the desktop saved-games service, on the headless engine.
#pragma once
#include <iosfwd>
#include <string>

#include "app/cli/Command.h"

namespace cli {

enum class CloudDirection : int { Save = 0, Load = 1 };

// Starts the game on the profile (the player's own unless --profile), asks the game manager for
// the transfer, steps frames until its completion callback has run (at most kCloudSeconds of
// virtual time) and ends the game as it ends, which saves. Prints "cloud-save: done" or
// "cloud-load: done"; kExitProblems after one line when the service reported a failure or never
// answered, kExitUsage for bad options.
int RunCloudTransfer(CloudDirection direction, const Args& args, std::ostream& out, std::ostream& err);

inline constexpr double kCloudSeconds = 10;

}  // namespace cli
