// Store pages and sharing where there are none.
#pragma once
#include "services/common/IPromotionToolBridge.h"

namespace larkspur::fennel::dummy {

class PromotionToolBridge final : public common::IPromotionToolBridge {
public:
    void OpenStoreAppPage(bool) override {}
    void OpenStoreDeveloperPage(const std::optional<std::string>&) override {}
    void ShareImage(const std::string&, const std::string&, const std::optional<std::string>&) override {}
};

}  // namespace larkspur::fennel::dummy
