/*
 * Finds the command that the first word names, runs it and hands back its exit status. The words
 * shrink by one at each level: Run drops the command name, RunCommand drops a sub-command name and
 * calls itself with a longer path for the error lines. A command's own function is reached only
 * after help is ruled out and Args::Check finds nothing wrong, so it can rely on the shape of its
 * words. Help that was asked for goes to out, usage errors go to err.
 */
#include "app/cli/Cli.h"

#include <iostream>

#include "app/cli/Command.h"
#include "app/cli/Commands.h"

namespace cli {
namespace {

void PrintUsage(std::ostream& out) {
    out << "usage: deepfold-cli COMMAND [OPTIONS]\n\ncommands:\n";
    // Summaries line up at one column: "dump-tables" has 11 letters and gets 3 spaces. The cap at
    // 13 leaves at least one space after a longer name and keeps the unsigned subtraction from
    // wrapping.
    for (const Command* c : AllCommands())
        out << "  " << c->name << std::string(14 - std::min<std::size_t>(13, std::string(c->name).size()), ' ')
            << c->summary << "\n";
    out << "\n`deepfold-cli COMMAND --help` tells more about one command.\n";
}

// One command on the words after its name; a command with sub-commands hands the rest to the one
// the next word names ("profile show ..."), which has its own help and options.
int RunCommand(const Command& c, const std::string& path, const std::vector<std::string>& words,
               std::ostream& out, std::ostream& err) {
    if (!c.subcommands.empty()) {
        if (words.empty()) {
            err << "deepfold-cli " << path << ": a sub-command is needed (see --help)\n";
            return kExitUsage;
        }
        if (words[0] == "--help" || words[0] == "-h") {
            out << c.help;
            return kExitOk;
        }
        for (const Command* sub : c.subcommands) {
            if (words[0] == sub->name)
                return RunCommand(*sub, path + " " + sub->name,
                                  std::vector<std::string>(words.begin() + 1, words.end()), out, err);
        }
        err << "deepfold-cli " << path << ": unknown sub-command '" << words[0] << "' (see --help)\n";
        return kExitUsage;
    }
    Args args(words);
    // Comes before Check, so that help is printed even when the other words are wrong or
    // incomplete.
    if (args.Flag("--help") || args.Flag("-h")) {
        out << c.help;
        return kExitOk;
    }
    if (auto problem = args.Check(c.options, c.flags, c.operands)) {
        err << "deepfold-cli " << path << ": " << *problem << " (see --help)\n";
        return kExitUsage;
    }
    return c.run(args, out, err);
}

}  // namespace

int Run(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    if (words.empty() || words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
        // No words at all is a usage error, so the same text then goes to err with kExitUsage.
        PrintUsage(words.empty() ? err : out);
        return words.empty() ? kExitUsage : kExitOk;
    }
    for (const Command* c : AllCommands()) {
        if (words[0] == c->name)
            return RunCommand(*c, c->name, std::vector<std::string>(words.begin() + 1, words.end()), out, err);
    }
    err << "deepfold-cli: unknown command '" << words[0] << "' (see deepfold-cli --help)\n";
    return kExitUsage;
}

int Run(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    std::ios::sync_with_stdio(false);
    return Run(words, std::cout, std::cerr);
}

}  // namespace cli
