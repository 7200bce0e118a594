// Turns a services-layer dictionary into the platform's "android.os.Bundle".
#pragma once
#include "services/android/NativeBridge.h"
#include "services/common/Dictionary.h"

namespace larkspur::fennel::android {

class Bundle {
public:
    static constexpr std::string_view kClassName = "android.os.Bundle";

    // A new bundle (the caller releases it), empty for no dictionary: 32- and 64-bit integers go by
    // "putLong", floats and doubles by "putDouble", everything else by "putString" as its text.
    static NativeHandle FromDictionary(NativeBridge& bridge, const common::Dictionary* dict);
};

}  // namespace larkspur::fennel::android
