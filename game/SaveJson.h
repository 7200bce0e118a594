// Reading and writing the save's JSON texts: parsing never throws, members of the wrong type are
// skipped with one log line, integers are read as 64-bit and brought into the field's range
// (clamped, with one log line) before they are narrowed.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class SaveJson {
public:
    using Json = nlohmann::ordered_json;

    // Deeper than this is no save of ours (the deepest text nests three levels).
    static constexpr int kMaxDepth = 64;

    // None when the text is not JSON at all, or nests deeper than kMaxDepth.
    static std::optional<Json> Parse(std::string_view text);
    static bool TooDeep(std::string_view text);
    // None (and a warning naming `what`) unless the text is a JSON object / array.
    static std::optional<Json> ParseObject(std::string_view text, std::string_view what);
    static std::optional<Json> ParseArray(std::string_view text, std::string_view what);

    // Without indentation or spaces; text that is not UTF-8 is written with replacement characters.
    static std::string Dump(const Json& json);

    // True when `obj` holds `key` with a value of the right type, which is then stored in `out`.
    // A member of another type leaves `out` and logs one line naming `where`; a number outside
    // [lo, hi] is stored as the nearer bound, with one line.
    static bool TakeInt64(const Json& obj, std::string_view key, std::int64_t& out, std::string_view where);
    static bool TakeInt(const Json& obj, std::string_view key, int& out, std::string_view where,
                        int lo = std::numeric_limits<int>::min(), int hi = std::numeric_limits<int>::max());
    static bool TakeByte(const Json& obj, std::string_view key, std::uint8_t& out, std::string_view where,
                         std::uint8_t lo = 0, std::uint8_t hi = 255);
    // One line for each member of `obj` that is none of `known` (a damaged name, or no save of ours).
    static void WarnUnknown(const Json& obj, std::initializer_list<std::string_view> known, std::string_view where);
    // `value` brought into [lo, hi]; a value outside is logged once, naming `where` and `key`.
    static int Clamp(std::int64_t value, int lo, int hi, std::string_view where, std::string_view key);
    static bool TakeBool(const Json& obj, std::string_view key, bool& out, std::string_view where);
    static bool TakeString(const Json& obj, std::string_view key, std::string& out, std::string_view where);
};
