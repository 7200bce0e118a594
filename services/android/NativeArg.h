// What a call to a native platform method carries: typed arguments and handles to native objects.
#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace larkspur::fennel::android {

class NativeProxy;

// A reference to a native object held for us by the bridge; 0 is none.
using NativeHandle = std::uint64_t;
inline constexpr NativeHandle kNoHandle = 0;

// An object argument with the native type the method declares ("android.os.Bundle"); handle 0
// passes a null of that type (a null "java.lang.String" for a text that is absent).
struct NativeObject {
    NativeHandle handle = kNoHandle;
    std::string type;
    bool operator==(const NativeObject&) const = default;
};

// bool, int and long, double and String map to the native types of the same name; a NativeProxy*
// passes our object as an implementation of the native interface it names.
using NativeArg = std::variant<bool, std::int32_t, std::int64_t, double, std::string, NativeObject, NativeProxy*>;
using NativeArgs = std::vector<NativeArg>;

}  // namespace larkspur::fennel::android
