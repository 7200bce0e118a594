/*
 * Maps a service kind to its lower-case name and back; the reverse lookup compares against the
 * forward switch, so each spelling is written once.
 */
#include "services/api/ServiceKind.h"

namespace larkspur::fennel::api {

std::string_view ServiceKindName(ServiceKind kind) {
    switch (kind) {
        case ServiceKind::Dummy: return "dummy";
        case ServiceKind::Desktop: return "desktop";
        case ServiceKind::Android: return "android";
    }
    // A value outside the enum also reads as "dummy".
    return "dummy";
}

std::optional<ServiceKind> ServiceKindFromName(std::string_view name) {
    for (ServiceKind k : {ServiceKind::Dummy, ServiceKind::Desktop, ServiceKind::Android})
        if (ServiceKindName(k) == name)
            return k;
    return std::nullopt;
}

}  // namespace larkspur::fennel::api
