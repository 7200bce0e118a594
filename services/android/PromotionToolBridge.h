// Store pages and the share sheet on Android: the static methods of "com.larkspur.fennel.PromotionTool",
// each call on a class handle taken for it and released after it.
#pragma once
#include <memory>

#include "services/android/NativeBridge.h"
#include "services/common/IPromotionToolBridge.h"

namespace larkspur::fennel::android {

class PromotionToolBridge final : public common::IPromotionToolBridge {
public:
    static constexpr std::string_view kClassName = "com.larkspur.fennel.PromotionTool";

    explicit PromotionToolBridge(std::shared_ptr<NativeBridge> bridge) : bridge_(std::move(bridge)) {}

    void OpenStoreAppPage(bool rating) override;
    void OpenStoreDeveloperPage(const std::optional<std::string>& address) override;
    void ShareImage(const std::string& subject, const std::string& message,
                    const std::optional<std::string>& imagePath) override;

private:
    void CallStatic(std::string_view method, const NativeArgs& args);

    std::shared_ptr<NativeBridge> bridge_;
};

}  // namespace larkspur::fennel::android
