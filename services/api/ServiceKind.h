// Which implementation of the platform services the game runs on.
#pragma once
#include <optional>
#include <string_view>

namespace larkspur::fennel::api {

enum class ServiceKind : int {
    Dummy = 0,    // placeholders: nothing is stored beyond the run, saves never answer
    Desktop = 1,  // saved games in a cloud folder, the rest in the preference store
    Android = 2,  // the native platform classes through a NativeBridge
};

// "dummy", "desktop", "android".
std::string_view ServiceKindName(ServiceKind kind);
// The kind of that name (as --services takes it), or none.
std::optional<ServiceKind> ServiceKindFromName(std::string_view name);

}  // namespace larkspur::fennel::api
