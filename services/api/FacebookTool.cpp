#include "services/api/FacebookTool.h"

#include "services/api/Services.h"

namespace larkspur::fennel::api {

std::unique_ptr<common::IFacebookToolBridge>& FacebookTool::bridge() {
    static std::unique_ptr<common::IFacebookToolBridge> b;  // main thread only
    return b;
}

common::IFacebookToolBridge* FacebookTool::Bridge() { return bridge().get(); }
void FacebookTool::Reset() { bridge().reset(); }

void FacebookTool::Initialize() {
    if (bridge())
        return;
    bridge() = Services::MakeFacebookToolBridge();
    bridge()->Initialize();
}

void FacebookTool::LogEvent(const std::string& name, const common::Dictionary* param) {
    if (bridge())
        bridge()->LogEvent(name, param);
}

}  // namespace larkspur::fennel::api
