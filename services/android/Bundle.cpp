/*
 * Copies a dictionary entry by entry into a newly created native bundle, choosing the put call by
 * the type each value holds.
 */
#include "services/android/Bundle.h"

namespace larkspur::fennel::android {

NativeHandle Bundle::FromDictionary(NativeBridge& bridge, const common::Dictionary* dict) {
    const NativeHandle bundle = bridge.NewObject(kClassName, {});
    // No dictionary still gives a real, empty bundle; kNoHandle means that creating it failed, and
    // then no entry is put and the caller has nothing to release.
    if (!dict || bundle == kNoHandle)
        return bundle;
    for (const auto& [key, value] : *dict) {
        if (const auto* i = std::get_if<std::int32_t>(&value))
            bridge.CallVoid(bundle, "putLong", {key, std::int64_t{*i}});
        else if (const auto* l = std::get_if<std::int64_t>(&value))
            bridge.CallVoid(bundle, "putLong", {key, *l});
        else if (const auto* f = std::get_if<float>(&value))
            bridge.CallVoid(bundle, "putDouble", {key, double{*f}});
        else if (const auto* d = std::get_if<double>(&value))
            bridge.CallVoid(bundle, "putDouble", {key, *d});
        else
            bridge.CallVoid(bundle, "putString", {key, common::ValueText(value)});
    }
    return bundle;
}

}  // namespace larkspur::fennel::android
