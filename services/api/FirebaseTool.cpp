/*
 * Keeps one bridge for remote configuration and analytics in the running engine's services, and
 * answers with neutral values while that bridge is absent.
 */
#include "services/api/FirebaseTool.h"

#include "engine/core/Engine.h"
#include "services/api/Services.h"

namespace larkspur::fennel::api {

namespace {

struct Held {
    std::unique_ptr<common::IFirebaseToolBridge> bridge;  // the engine's thread only
};

}  // namespace

// Gives the slot by reference, so an assignment or reset through it changes what the engine holds.
std::unique_ptr<common::IFirebaseToolBridge>& FirebaseTool::bridge() {
    return engine::Engine::Required("FirebaseTool").Service<Held>().bridge;
}

common::IFirebaseToolBridge* FirebaseTool::Bridge() { return bridge().get(); }
void FirebaseTool::Reset() { bridge().reset(); }

void FirebaseTool::Initialize(const common::Dictionary* defaults) {
    // Defaults passed to a second call are ignored; they take effect only if Reset has emptied the
    // slot first.
    if (bridge())
        return;
    bridge() = Services::MakeFirebaseToolBridge();
    bridge()->Initialize(defaults);
}

void FirebaseTool::LogEvent(const std::string& name, const common::Dictionary* param) {
    if (bridge())
        bridge()->LogEvent(name, param);
}

// A false here may be the configured value or mean that no bridge exists yet; the number and text
// getters share this ambiguity. A caller that must tell them apart can test Bridge().
bool FirebaseTool::GetRemoteConfigBool(const std::string& key) { return bridge() && bridge()->GetRemoteConfigBool(key); }

std::int64_t FirebaseTool::GetRemoteConfigLong(const std::string& key) {
    return bridge() ? bridge()->GetRemoteConfigLong(key) : 0;
}

double FirebaseTool::GetRemoteConfigDouble(const std::string& key) {
    return bridge() ? bridge()->GetRemoteConfigDouble(key) : 0.0;
}

std::string FirebaseTool::GetRemoteConfigString(const std::string& key) {
    return bridge() ? bridge()->GetRemoteConfigString(key) : std::string();
}

}  // namespace larkspur::fennel::api
