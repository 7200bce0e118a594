/*
 * Expands named placeholders in one left-to-right scan. NamedFormat copies literal text and
 * collects what stands between braces; Evaluate looks that up and rewrites it as a one-argument
 * positional pattern for TextFormat. A brace error discards the whole result, while a failed
 * lookup or spec only leaves a gap.
 */
#include "util/StringNamedFormatter.h"

#include "util/LogWrapper.h"

std::optional<std::string> StringNamedFormatter::NamedFormat(std::optional<std::string_view> format, const Args* args) {
    if (!format) {
        LogWrapper::Instance().Logging(LogType::LT_Error, "NamedFormat: the format is null");
        return std::nullopt;
    }
    const std::string_view f = *format;
    auto fail = [&](std::size_t at) -> std::optional<std::string> {
        LogWrapper::Instance().Logf(LogType::LT_Error, "NamedFormat: malformed format at {0}: {1}", at, f);
        return std::nullopt;
    };
    std::string out;
    // A "{{" inside a placeholder ends it without emptying the name, so the name carries over.
    std::string name;
    std::size_t i = 0;
    while (i < f.size()) {
        const char c = f[i++];
        if (c == '}') {
            // i is already past the brace, so i - 1 is its own offset: "a}b" reports 1.
            if (i >= f.size() || f[i] != '}') return fail(i - 1);
            out.push_back('}');
            ++i;
        } else if (c == '{') {
            while (true) {
                if (i >= f.size()) return fail(f.size());
                const char n = f[i++];
                if (n == '{') {
                    out.push_back('{');
                    break;
                }
                if (n == '}') {
                    out += Evaluate(name, args);
                    name.clear();
                    break;
                }
                name.push_back(n);
            }
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string StringNamedFormatter::Evaluate(std::string_view expression, const Args* args) {
    if (!args) return {};
    // The first ':' splits name from spec, unless it opens the expression.
    const std::size_t colon = expression.find(':');
    const bool hasSpec = colon != std::string_view::npos && colon > 0;
    // Only ':' splits, so "hp,5" is looked up whole, not as an alignment.
    const auto found = args->find(hasSpec ? expression.substr(0, colon) : expression);
    if (found == args->end()) return {};
    // With hp = 7, "hp:D2" becomes "{0:D2}" and gives "07"; later colons stay in the spec.
    const std::string pattern = hasSpec ? "{0:" + std::string(expression.substr(colon + 1)) + "}" : "{0}";
    // The span borrows the map's value as argument 0.
    return TextFormat::TryFormat(pattern, std::span<const FormatArg>(&found->second, 1)).value_or(std::string());
}
