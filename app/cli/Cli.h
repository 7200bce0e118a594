// The command dispatcher of deepfold-cli; each command lives in a file of its own.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace cli {

int Run(int argc, char** argv);
// The same on words (without the program name), writing to the given streams; for tests.
int Run(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

}  // namespace cli
