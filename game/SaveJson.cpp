/*
 * Turns save text into JSON and copies single members of it into typed fields. Text passes a
 * nesting check before it reaches the library's parser, and ParseObject and ParseArray then check
 * the outermost type. The Take functions look members up through Member and report a wrong type
 * through WrongType. TakeInt and TakeByte go through TakeInt64 and then Clamp, so a value is
 * narrowed only once it fits. When a Take function returns false, the caller's default stays in
 * place.
 */
#include "game/SaveJson.h"

#include <algorithm>

#include "util/LogWrapper.h"

namespace {

// The result points into obj, so it is good only while obj lives unchanged. Null stands both for a
// missing key and for an obj that is no object, so the Take functions return false for either
// without a log line.
const SaveJson::Json* Member(const SaveJson::Json& obj, std::string_view key) {
    if (!obj.is_object())
        return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

void WrongType(std::string_view where, std::string_view key, std::string_view wanted) {
    LogWrapper::Instance().Logf(LogType::LT_Warning, "{0} member \"{1}\" is not {2}; skipped", where, key, wanted);
}

}  // namespace

// Counts open brackets without parsing, so text that nests too deep never reaches the parser.
// Brackets inside strings are passed over, and a backslash hides the character after it, so an
// escaped quote does not end the string. Bracket kinds are not matched; malformed text is left for
// Parse to reject.
bool SaveJson::TooDeep(std::string_view text) {
    int depth = 0;
    bool inText = false;
    bool escaped = false;
    for (const char c : text) {
        if (inText) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            // With kMaxDepth at 64 the 64th open level still passes and the 65th ends the scan.
            if (++depth > kMaxDepth)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

std::optional<SaveJson::Json> SaveJson::Parse(std::string_view text) {
    if (TooDeep(text))
        return std::nullopt;
    // The last argument turns exceptions off: bad text gives a discarded value, which is tested
    // next.
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded())
        return std::nullopt;
    return j;
}

std::optional<SaveJson::Json> SaveJson::ParseObject(std::string_view text, std::string_view what) {
    std::optional<Json> j = Parse(text);
    if (!j || !j->is_object()) {
        LogWrapper::Instance().Logf(LogType::LT_Warning, "{0} is not a JSON object; skipped", what);
        return std::nullopt;
    }
    return j;
}

std::optional<SaveJson::Json> SaveJson::ParseArray(std::string_view text, std::string_view what) {
    std::optional<Json> j = Parse(text);
    if (!j || !j->is_array()) {
        LogWrapper::Instance().Logf(LogType::LT_Warning, "{0} is not a JSON array; skipped", what);
        return std::nullopt;
    }
    return j;
}

std::string SaveJson::Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

bool SaveJson::TakeInt64(const Json& obj, std::string_view key, std::int64_t& out, std::string_view where) {
    const Json* m = Member(obj, key);
    if (!m)
        return false;
    // Holds for signed and unsigned integers alike, but not for 5.0, which the library keeps as a
    // float.
    if (!m->is_number_integer()) {
        WrongType(where, key, "an integer");
        return false;
    }
    // An unsigned value past the signed range is the largest one: no wrap to a negative.
    if (m->is_number_unsigned() && m->get<std::uint64_t>() > std::uint64_t{std::numeric_limits<std::int64_t>::max()}) {
        LogWrapper::Instance().Logf(LogType::LT_Warning, "{0} member \"{1}\" is out of range; clamped", where, key);
        out = std::numeric_limits<std::int64_t>::max();
    } else {
        out = m->get<std::int64_t>();
    }
    return true;
}

void SaveJson::WarnUnknown(const Json& obj, std::initializer_list<std::string_view> known, std::string_view where) {
    if (!obj.is_object())
        return;
    for (const auto& [key, value] : obj.items())
        if (std::find(known.begin(), known.end(), key) == known.end())
            LogWrapper::Instance().Logf(LogType::LT_Warning, "{0} member \"{1}\" is unknown; skipped", where,
                                        std::string_view(key).substr(0, 60));
}

// With bounds 0 and 255, 300 becomes 255 and -4 becomes 0, each with a log line; 0 and 255
// themselves pass silently. The bounds are ints, so the cast after the test loses nothing.
int SaveJson::Clamp(std::int64_t value, int lo, int hi, std::string_view where, std::string_view key) {
    if (value >= lo && value <= hi)
        return static_cast<int>(value);
    const int to = value < lo ? lo : hi;
    LogWrapper::Instance().Logf(LogType::LT_Warning, "{0} \"{1}\" {2} is outside {3} to {4}; taken as {5}", where,
                                key, value, lo, hi, to);
    return to;
}

bool SaveJson::TakeInt(const Json& obj, std::string_view key, int& out, std::string_view where, int lo, int hi) {
    std::int64_t v = 0;
    // A number above the signed 64-bit range is lowered to that maximum here and then to hi by
    // Clamp, with a log line for each step.
    if (!TakeInt64(obj, key, v, where))
        return false;
    out = Clamp(v, lo, hi, where, key);
    return true;
}

bool SaveJson::TakeByte(const Json& obj, std::string_view key, std::uint8_t& out, std::string_view where,
                        std::uint8_t lo, std::uint8_t hi) {
    std::int64_t v = 0;
    if (!TakeInt64(obj, key, v, where))
        return false;
    out = static_cast<std::uint8_t>(Clamp(v, lo, hi, where, key));
    return true;
}

bool SaveJson::TakeBool(const Json& obj, std::string_view key, bool& out, std::string_view where) {
    const Json* m = Member(obj, key);
    if (!m)
        return false;
    if (!m->is_boolean()) {
        WrongType(where, key, "a flag");
        return false;
    }
    out = m->get<bool>();
    return true;
}

bool SaveJson::TakeString(const Json& obj, std::string_view key, std::string& out, std::string_view where) {
    const Json* m = Member(obj, key);
    if (!m)
        return false;
    if (!m->is_string()) {
        WrongType(where, key, "a text");
        return false;
    }
    out = m->get<std::string>();
    return true;
}
