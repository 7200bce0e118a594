/*
 * Reads a command's words by plain scans over one unchanged list; nothing is parsed ahead or
 * stored. Check has to pass first: Option, Flag and Operands report no mistakes and simply skip
 * what they do not recognise.
 */
#include "app/cli/Command.h"

#include <algorithm>

namespace cli {

std::optional<std::string> Args::Option(const std::string& name) const {
    std::optional<std::string> value;
    // Stops one word early, since a name in last place has no value after it.
    for (std::size_t i = 0; i + 1 < words_.size(); ++i) {
        if (words_[i] == name)
            value = words_[i + 1];
    }
    return value;
}

bool Args::Flag(const std::string& name) const {
    return std::find(words_.begin(), words_.end(), name) != words_.end();
}

namespace {

bool IsIn(std::span<const char* const> list, const std::string& w) {
    return std::any_of(list.begin(), list.end(), [&](const char* k) { return w == k; });
}

}  // namespace

std::optional<std::string> Args::Check(std::span<const char* const> options, std::span<const char* const> flags,
                                       std::span<const char* const> operands) const {
    std::size_t plain = 0;
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < words_.size(); ++i) {
        const std::string& w = words_[i];
        if (IsIn(options, w)) {
            // A value may not start with "--", so "--data --trace" is a missing value; a single
            // dash, as in "-5", is accepted.
            if (i + 1 == words_.size() || words_[i + 1].starts_with("--"))
                return w + " needs a value";
            // Which of two values was meant is not ours to guess.
            if (std::find(seen.begin(), seen.end(), w) != seen.end())
                return w + " is given twice";
            seen.push_back(w);
            // Steps over the value, which would otherwise be counted as an operand or refused as
            // unknown.
            ++i;
        } else if (IsIn(flags, w)) {
        } else if (plain < operands.size() && !w.starts_with("--")) {
            ++plain;
        } else {
            return "unknown argument '" + w + "'";
        }
    }
    // Operands fill up in order, so the count of those found is also the index of the first
    // missing one.
    if (plain < operands.size())
        return std::string(operands[plain]) + " is missing";
    return std::nullopt;
}

std::vector<std::string> Args::Operands(std::span<const char* const> options) const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < words_.size(); ++i) {
        if (IsIn(options, words_[i]))
            ++i;
        else if (!words_[i].starts_with("--"))
            out.push_back(words_[i]);
    }
    return out;
}

}  // namespace cli
