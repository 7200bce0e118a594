// Composite and single-value formatting with .NET's rules ("{0:D2}", "{1,5}", "N0", "F2", "#,#", "#.##").
// Every text the game builds from a pattern goes through here, so all of them agree.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// One argument of a format: an integer, a floating-point number (single or double precision,
// which print differently), a text or a flag.
class FormatArg {
public:
    using Value = std::variant<std::int64_t, std::uint64_t, float, double, std::string, bool>;

    FormatArg(int v) : value_(std::int64_t{v}) {}
    FormatArg(long v) : value_(std::int64_t{v}) {}
    FormatArg(long long v) : value_(std::int64_t{v}) {}
    FormatArg(unsigned v) : value_(std::uint64_t{v}) {}
    FormatArg(unsigned long v) : value_(std::uint64_t{v}) {}
    FormatArg(unsigned long long v) : value_(std::uint64_t{v}) {}
    FormatArg(float v) : value_(v) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(bool v) : value_(v) {}
    FormatArg(const char* v) : value_(std::string(v ? v : "")) {}
    FormatArg(std::string v) : value_(std::move(v)) {}
    FormatArg(std::string_view v) : value_(std::string(v)) {}
    template <class E>
        requires std::is_enum_v<E>
    FormatArg(E v) : value_(static_cast<std::int64_t>(v)) {}

    const Value& value() const { return value_; }

private:
    Value value_;
};

class TextFormat {
public:
    // "{index[,alignment][:spec]}" filled from args; "{{" and "}}" are literal braces.
    // None when the format is malformed or names an argument that is not there.
    static std::optional<std::string> TryFormat(std::string_view format, std::span<const FormatArg> args);

    // As TryFormat; a malformed format comes back unchanged, so a bad pattern is visible, not lost.
    template <class... A>
    static std::string Format(std::string_view format, A&&... args) {
        const FormatArg list[] = {FormatArg(std::forward<A>(args))..., FormatArg(0)};
        if (auto s = TryFormat(format, std::span<const FormatArg>(list, sizeof...(A))))
            return std::move(*s);
        return std::string(format);
    }

    // One value under one specification: standard ("D2", "N0", "F2", "X", "G", …) or custom
    // ("#,#", "#.##", "0.00", …). An empty spec gives the value's plain text. None on a bad spec.
    static std::optional<std::string> FormatValue(const FormatArg& value, std::string_view spec);
};
