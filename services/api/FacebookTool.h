// The game's way to the second analytics service.
#pragma once
#include <memory>
#include <string>

#include "services/common/IFacebookToolBridge.h"

namespace larkspur::fennel::api {

class FacebookTool {
public:
    // Makes the bridge of the selected services and initialises it, once; later calls do nothing.
    static void Initialize();
    // Forwards; before Initialize it does nothing.
    static void LogEvent(const std::string& name, const common::Dictionary* param);

    static common::IFacebookToolBridge* Bridge();  // nullptr before Initialize
    static void Reset();  // Services::Use drops the bridge

private:
    static std::unique_ptr<common::IFacebookToolBridge>& bridge();
};

}  // namespace larkspur::fennel::api
