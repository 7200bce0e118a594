// The settings file beside the tables, read by the game's own readers: a broken one turns the
// secure store off and puts the built-in remote values back, which no player would notice.
#pragma once
#include "app/cli/validate/ProblemList.h"

namespace cli {

// One problem "settings.json: what is wrong" for each complaint of the readers.
void CheckSettings(ProblemList& problems);

}  // namespace cli
