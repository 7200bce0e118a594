// Every command of deepfold-cli, in the order --help lists them.
#pragma once
#include <vector>

#include "app/cli/Command.h"

namespace cli {

// A const object at namespace scope is private to its source file by default; these extern
// declarations, included where a command is defined, give it external linkage.
extern const Command kValidateCommand;
extern const Command kDumpTablesCommand;
extern const Command kProfileCommand;
extern const Command kPlayCommand;
extern const Command kSimulateCommand;
extern const Command kRenderCommand;
extern const Command kWebCacheCommand;

// Builds a new list on each call, holding addresses only.
inline std::vector<const Command*> AllCommands() { return {&kValidateCommand, &kDumpTablesCommand, &kProfileCommand,
                                                             &kPlayCommand, &kSimulateCommand, &kRenderCommand,
                                                             &kWebCacheCommand}; }

}  // namespace cli
