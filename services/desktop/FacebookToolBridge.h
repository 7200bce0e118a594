// The second analytics service on a computer: events go to the engine's analytics as "facebook".
#pragma once
#include "services/common/IFacebookToolBridge.h"

namespace larkspur::fennel::desktop {

class FacebookToolBridge final : public common::IFacebookToolBridge {
public:
    void Initialize() override {}
    void LogEvent(const std::string& name, const common::Dictionary* param) override;
};

}  // namespace larkspur::fennel::desktop
