// One deepfold-cli command: its name, its help and the function that runs it.
#pragma once
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace cli {

// The words after the command name, with "--name value" options and "--flag" switches.
class Args {
public:
    explicit Args(std::vector<std::string> words) : words_(std::move(words)) {}

    // The value of "--name VALUE", or none (Check refuses an option given twice).
    std::optional<std::string> Option(const std::string& name) const;
    bool Flag(const std::string& name) const;
    const std::vector<std::string>& Words() const { return words_; }
    // What is wrong with the words for a command that takes these options (each with a value),
    // flags and operands (plain words, named for the message), or none: an unknown word, an option
    // without its value or given twice, a missing or extra operand.
    std::optional<std::string> Check(std::span<const char* const> options, std::span<const char* const> flags,
                                     std::span<const char* const> operands = {}) const;
    // The plain words, in order: neither options, nor their values, nor "--" switches.
    std::vector<std::string> Operands(std::span<const char* const> options) const;

private:
    std::vector<std::string> words_;
};

struct Command {
    const char* name;
    const char* summary;  // one line for the command list
    const char* help;     // the whole --help text
    int (*run)(const Args& args, std::ostream& out, std::ostream& err);
    std::vector<const char*> options;  // "--name VALUE" options it takes
    std::vector<const char*> flags;    // "--name" switches it takes
    std::vector<const char*> operands = {};           // plain words it takes, in order ("KEY", "VALUE")
    std::vector<const Command*> subcommands = {};     // chosen by the next word ("profile show"); then
                                                      // run, options, flags and operands are unused
};

// Exit statuses shared by every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitProblems = 1;  // the command ran and found problems
inline constexpr int kExitUsage = 2;     // bad arguments or input: nothing was done

}  // namespace cli
