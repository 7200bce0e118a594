/*
 * Passes analytics calls to one native object, whose handle is obtained in the constructor and
 * released in the destructor; without it both calls do nothing.
 */
#include "services/android/FacebookToolBridge.h"

#include "services/android/Bundle.h"

namespace larkspur::fennel::android {

// The handle is fetched through bridge_, since the parameter has been moved from; this relies on
// bridge_ being declared first.
FacebookToolBridge::FacebookToolBridge(std::shared_ptr<NativeBridge> bridge)
    : bridge_(std::move(bridge)), facebookTool_(bridge_->GetInstanceOf(kClassName)) {}

FacebookToolBridge::~FacebookToolBridge() {
    if (facebookTool_ != kNoHandle)
        bridge_->Release(facebookTool_);
}

void FacebookToolBridge::Initialize() {
    if (facebookTool_ != kNoHandle)
        bridge_->CallVoid(facebookTool_, "initialize", {});
}

void FacebookToolBridge::LogEvent(const std::string& name, const common::Dictionary* param) {
    if (facebookTool_ == kNoHandle)
        return;
    // This bundle is owned here and must be released after the call.
    const NativeHandle bundle = Bundle::FromDictionary(*bridge_, param);
    bridge_->CallVoid(facebookTool_, "logEvent", {name, NativeObject{bundle, std::string(Bundle::kClassName)}});
    // Released here as well: the native side keeps no reference to it.
    if (bundle != kNoHandle)
        bridge_->Release(bundle);
}

}  // namespace larkspur::fennel::android
