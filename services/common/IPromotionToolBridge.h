// Store pages and the share sheet of the platform.
#pragma once
#include <optional>
#include <string>

namespace larkspur::fennel::common {

class IPromotionToolBridge {
public:
    virtual ~IPromotionToolBridge() = default;

    virtual void OpenStoreAppPage(bool rating) = 0;
    // none: the platform's own idea of the developer's page.
    virtual void OpenStoreDeveloperPage(const std::optional<std::string>& address) = 0;
    // imagePath none: the message alone.
    virtual void ShareImage(const std::string& subject, const std::string& message,
                            const std::optional<std::string>& imagePath) = 0;
};

}  // namespace larkspur::fennel::common
