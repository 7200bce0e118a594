/*
 * Fetches a native singleton in two bridge calls, a class lookup and a static getInstance, and
 * leaves the caller to release the handle it returns.
 */
#include "services/android/NativeBridge.h"

#include "engine/core/Debug.h"
#include "util/TextFormat.h"

namespace larkspur::fennel::android {

NativeHandle NativeBridge::GetInstanceOf(std::string_view className) {
    const NativeHandle cls = FindClass(className);
    if (cls == kNoHandle) {
        engine::Debug::LogError(TextFormat::Format("NativeBridge: class {0} not found", className));
        return kNoHandle;
    }
    // The class name doubles as the return type, so getInstance must be declared to return the
    // class itself.
    const NativeHandle instance = CallStaticObject(cls, "getInstance", className, {});
    Release(cls);
    if (instance == kNoHandle)
        engine::Debug::LogError(TextFormat::Format("NativeBridge: {0}.getInstance gave nothing", className));
    return instance;
}

}  // namespace larkspur::fennel::android
