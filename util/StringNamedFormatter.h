// Fills named placeholders, "{name}" or "{name:spec}", from a dictionary of values.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "util/TextFormat.h"

class StringNamedFormatter {
public:
    using Args = std::map<std::string, FormatArg, std::less<>>;

    // "}}" and "{{" are literal braces. A name that args lacks (or a null args) gives an empty text,
    // as does a spec its value cannot take. None, with one logged line, when the format is null or
    // malformed (a lone "}", or a "{" that is never closed).
    static std::optional<std::string> NamedFormat(std::optional<std::string_view> format, const Args* args);

private:
    static std::string Evaluate(std::string_view expression, const Args* args);
};
