// The second analytics service on Android: forwards to the native "com.larkspur.fennel.FacebookTool".
#pragma once
#include <memory>

#include "services/android/NativeBridge.h"
#include "services/common/IFacebookToolBridge.h"

namespace larkspur::fennel::android {

class FacebookToolBridge final : public common::IFacebookToolBridge {
public:
    static constexpr std::string_view kClassName = "com.larkspur.fennel.FacebookTool";

    explicit FacebookToolBridge(std::shared_ptr<NativeBridge> bridge);
    ~FacebookToolBridge() override;
    FacebookToolBridge(const FacebookToolBridge&) = delete;
    FacebookToolBridge& operator=(const FacebookToolBridge&) = delete;

    void Initialize() override;
    void LogEvent(const std::string& name, const common::Dictionary* param) override;

private:
    std::shared_ptr<NativeBridge> bridge_;
    NativeHandle facebookTool_ = kNoHandle;  // kNoHandle when the native class is missing
};

}  // namespace larkspur::fennel::android
