#include "app/cli/Command.h"

#include <algorithm>

namespace cli {

std::optional<std::string> Args::Option(const std::string& name) const {
    std::optional<std::string> value;
    for (std::size_t i = 0; i + 1 < words_.size(); ++i) {
        if (words_[i] == name)
            value = words_[i + 1];
    }
    return value;
}

bool Args::Flag(const std::string& name) const {
    return std::find(words_.begin(), words_.end(), name) != words_.end();
}

std::optional<std::string> Args::Check(std::span<const char* const> options,
                                       std::span<const char* const> flags) const {
    auto isIn = [](std::span<const char* const> list, const std::string& w) {
        return std::any_of(list.begin(), list.end(), [&](const char* k) { return w == k; });
    };
    for (std::size_t i = 0; i < words_.size(); ++i) {
        const std::string& w = words_[i];
        if (isIn(options, w)) {
            if (i + 1 == words_.size() || words_[i + 1].starts_with("--"))
                return w + " needs a value";
            ++i;
        } else if (!isIn(flags, w)) {
            return "unknown argument '" + w + "'";
        }
    }
    return std::nullopt;
}

}  // namespace cli
