// The second analytics service where there is none.
#pragma once
#include "services/common/IFacebookToolBridge.h"

namespace larkspur::fennel::dummy {

class FacebookToolBridge final : public common::IFacebookToolBridge {
public:
    void Initialize() override {}
    void LogEvent(const std::string&, const common::Dictionary*) override {}
};

}  // namespace larkspur::fennel::dummy
