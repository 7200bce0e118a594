/*
 * Keeps one analytics bridge in the running engine's services and forwards events to it, once
 * Initialize has chosen and started that bridge.
 */
#include "services/api/FacebookTool.h"

#include "engine/core/Engine.h"
#include "services/api/Services.h"

namespace larkspur::fennel::api {

namespace {

struct Held {
    std::unique_ptr<common::IFacebookToolBridge> bridge;  // the engine's thread only
};

}  // namespace

// Returns a reference to the slot itself, so Initialize and Reset can replace the bridge through
// it. Each use looks up the engine anew.
std::unique_ptr<common::IFacebookToolBridge>& FacebookTool::bridge() {
    return engine::Engine::Required("FacebookTool").Service<Held>().bridge;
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
