/*
 * Forwards analytics events and remote configuration to one native object, held by handle from
 * construction to destruction. Each method first checks that handle; without it, calls do nothing
 * and the getters return false, zero or an empty string.
 */
#include "services/android/FirebaseToolBridge.h"

#include "engine/platform/Application.h"
#include "services/android/Bundle.h"

namespace larkspur::fennel::android {

// Members are initialised in the order of their declaration, so bridge_ is ready when the handle
// is requested through it.
FirebaseToolBridge::FirebaseToolBridge(std::shared_ptr<NativeBridge> bridge)
    : bridge_(std::move(bridge)), firebaseTool_(bridge_->GetInstanceOf(kClassName)) {}

FirebaseToolBridge::~FirebaseToolBridge() {
    if (firebaseTool_ != kNoHandle)
        bridge_->Release(firebaseTool_);
}

void FirebaseToolBridge::Initialize(const common::Dictionary* defaults) {
    if (firebaseTool_ == kNoHandle)
        return;
    // The defaults travel as one JSON text. Without them a null object is sent that still names
    // its class, java.lang.String.
    const NativeArg json = defaults ? NativeArg(defaults->ToJson()) : NativeArg(NativeObject{kNoHandle, "java.lang.String"});
    bridge_->CallVoid(firebaseTool_, "initialize", {engine::Application::IsDevelopmentBuild(), json});
}

void FirebaseToolBridge::LogEvent(const std::string& name, const common::Dictionary* param) {
    if (firebaseTool_ == kNoHandle)
        return;
    // A null `param` still gives an empty bundle, so the event goes out without parameters.
    const NativeHandle bundle = Bundle::FromDictionary(*bridge_, param);
    bridge_->CallVoid(firebaseTool_, "logEvent", {name, NativeObject{bundle, std::string(Bundle::kClassName)}});
    if (bundle != kNoHandle)
        bridge_->Release(bundle);
}

bool FirebaseToolBridge::GetRemoteConfigBool(const std::string& key) {
    if (firebaseTool_ == kNoHandle)
        return false;
    return bridge_->CallBool(firebaseTool_, "getRemoteConfigBoolean", {key});
}

std::int64_t FirebaseToolBridge::GetRemoteConfigLong(const std::string& key) {
    if (firebaseTool_ == kNoHandle)
        return 0;
    return bridge_->CallLong(firebaseTool_, "getRemoteConfigLong", {key});
}

double FirebaseToolBridge::GetRemoteConfigDouble(const std::string& key) {
    if (firebaseTool_ == kNoHandle)
        return 0.0;
    return bridge_->CallDouble(firebaseTool_, "getRemoteConfigDouble", {key});
}

std::string FirebaseToolBridge::GetRemoteConfigString(const std::string& key) {
    if (firebaseTool_ == kNoHandle)
        return {};
    // A call that yields no string is turned into an empty one, so callers can't tell the two
    // apart.
    return bridge_->CallString(firebaseTool_, "getRemoteConfigString", {key}).value_or(std::string());
}

}  // namespace larkspur::fennel::android
