// The command dispatcher of deepfold-cli; each command lives in a file of its own.
#pragma once
#include <string>
#include <vector>

namespace cli {

int Run(int argc, char** argv);

}  // namespace cli
