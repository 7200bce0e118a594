/*
 * Turns each store or share request into one static call on the native class, going through
 * CallStatic, which holds the class handle just for that call.
 */
#include "services/android/PromotionToolBridge.h"

#include "engine/core/Debug.h"

namespace larkspur::fennel::android {
namespace {

// A null argument still has to name its native type, so an absent text becomes a typed null. A
// text that is present but empty stays a real, empty String.
NativeArg TextOrNull(const std::optional<std::string>& text) {
    return text ? NativeArg(*text) : NativeArg(NativeObject{kNoHandle, "java.lang.String"});
}

}  // namespace

void PromotionToolBridge::CallStatic(std::string_view method, const NativeArgs& args) {
    const NativeHandle cls = bridge_->FindClass(kClassName);
    if (cls == kNoHandle) {
        engine::Debug::LogError("PromotionToolBridge: no native class " + std::string(kClassName));
        return;
    }
    bridge_->CallStaticVoid(cls, method, args);
    bridge_->Release(cls);
}

void PromotionToolBridge::OpenStoreAppPage(bool rating) { CallStatic("openStoreAppPage", {rating}); }

void PromotionToolBridge::OpenStoreDeveloperPage(const std::optional<std::string>& address) {
    CallStatic("openStoreDeveloperPage", {TextOrNull(address)});
}

void PromotionToolBridge::ShareImage(const std::string& subject, const std::string& message,
                                     const std::optional<std::string>& imagePath) {
    CallStatic("shareImage", {subject, message, TextOrNull(imagePath)});
}

}  // namespace larkspur::fennel::android
