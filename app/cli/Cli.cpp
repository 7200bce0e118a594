#include "app/cli/Cli.h"

#include <cstdio>

namespace cli {

int Run(int, char**) {
    std::fprintf(stderr, "deepfold-cli: no commands yet\n");
    return 2;
}

}  // namespace cli
