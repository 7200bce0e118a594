// deepfold-cli: the designer's and tester's tools on the headless engine.
#include "app/cli/Cli.h"

int main(int argc, char** argv) { return cli::Run(argc, argv); }
