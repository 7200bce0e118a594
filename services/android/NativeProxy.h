// One of our objects that the native side holds as an implementation of a native interface (a listener).
#pragma once
#include <string_view>

#include "services/android/NativeArg.h"

namespace larkspur::fennel::android {

class NativeProxy {
public:
    virtual ~NativeProxy() = default;

    // The native interface it implements ("com.larkspur.fennel.GameCenterListener").
    virtual std::string_view InterfaceName() const = 0;
    // A call of the native side on the interface, delivered by the bridge on the main loop.
    virtual void OnNativeCall(std::string_view method, const NativeArgs& args) = 0;
};

}  // namespace larkspur::fennel::android
