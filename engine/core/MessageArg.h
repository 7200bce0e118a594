// The argument of a named message: nothing, a flag, an integer, a number or a text.
#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace engine {

class MessageArg {
public:
    using Value = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

    MessageArg() = default;
    MessageArg(bool v) : value_(v) {}
    MessageArg(int v) : value_(std::int64_t{v}) {}
    MessageArg(std::int64_t v) : value_(v) {}
    MessageArg(double v) : value_(v) {}
    MessageArg(const char* v) : value_(std::string(v ? v : "")) {}
    MessageArg(std::string v) : value_(std::move(v)) {}

    bool IsNone() const { return std::holds_alternative<std::monostate>(value_); }
    // Each reader gives its neutral value when the argument holds something else.
    bool Bool() const { return Read<bool>(false); }
    std::int64_t Int() const { return Read<std::int64_t>(0); }
    double Number() const { return Read<double>(0.0); }
    std::string Text() const { return Read<std::string>({}); }
    const Value& value() const { return value_; }

private:
    template <class V>
    V Read(V fallback) const {
        const V* v = std::get_if<V>(&value_);
        return v ? *v : fallback;
    }

    Value value_;
};

}  // namespace engine
