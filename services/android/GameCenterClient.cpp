/*
 * Sends sign-in, achievement, leaderboard and save requests to a native object, and receives its
 * listener calls in return. Requests go through Call, except Initialize, which also registers this
 * object as the listener. The native side answers by method name through OnNativeCall, and the
 * create and destroy callbacks set the flag that IsActive reports.
 */
#include "services/android/GameCenterClient.h"

#include "engine/core/Debug.h"
#include "util/TextFormat.h"

namespace larkspur::fennel::android {

GameCenterClient::GameCenterClient(std::shared_ptr<NativeBridge> bridge)
    : bridge_(std::move(bridge)), gameCenter_(bridge_->GetInstanceOf(kClassName)) {}

GameCenterClient::~GameCenterClient() {
    // Done first, and even without a native object, so that the bridge no longer holds this
    // listener when the object goes away.
    bridge_->DetachProxy(this);
    if (gameCenter_ != kNoHandle)
        bridge_->Release(gameCenter_);
}

// The one place where a missing native object is handled for the plain requests: they are dropped
// without a log line.
void GameCenterClient::Call(std::string_view method, const NativeArgs& args) {
    if (gameCenter_ != kNoHandle)
        bridge_->CallVoid(gameCenter_, method, args);
}

void GameCenterClient::Initialize(bool useSave) {
    if (gameCenter_ == kNoHandle)
        return;
    // The activity handle belongs to this method and is released once the call returns. The
    // listener is passed as its NativeProxy base, whose address may differ from that of the whole
    // object.
    const NativeHandle activity = bridge_->CurrentActivity();
    // The native answer says only whether sign-in started; the listener reports the outcome.
    bridge_->CallBool(gameCenter_, "initialize",
                      {NativeObject{activity, "android.app.Activity"}, static_cast<NativeProxy*>(this), useSave});
    if (activity != kNoHandle)
        bridge_->Release(activity);
}

void GameCenterClient::ShowAchievements() { Call("showAchievements"); }
void GameCenterClient::AchievementUnlock(const std::string& name) { Call("achievementUnlock", {name}); }

void GameCenterClient::AchievementIncrement(const std::string& name, int numSteps, int maximum) {
    Call("achievementIncrement", {name, std::int32_t{numSteps}, std::int32_t{maximum}});
}

void GameCenterClient::AchievementSteps(const std::string& name, int current, int maximum) {
    Call("achievementSteps", {name, std::int32_t{current}, std::int32_t{maximum}});
}

void GameCenterClient::ShowAllLeaderboards() { Call("showAllLeaderboards"); }
void GameCenterClient::ShowLeaderboard(const std::string& name) { Call("showLeaderboard", {name}); }
void GameCenterClient::SubmitScore(const std::string& name, std::int64_t score) { Call("submitScore", {name, score}); }

// The name of the callback object is only passed on; none of the listener calls handled below
// carries the outcome of a save or load.
void GameCenterClient::Save(const std::string& callbackObject, const std::string& filename, const std::string& data) {
    Call("save", {callbackObject, filename, data});
}

void GameCenterClient::Load(const std::string& callbackObject, const std::string& filename) {
    Call("load", {callbackObject, filename});
}

// The names must match those of the native listener's methods exactly, case included. The
// arguments are ignored, and an unknown name only logs a warning.
void GameCenterClient::OnNativeCall(std::string_view method, const NativeArgs&) {
    if (method == "onConnect")
        OnConnect();
    else if (method == "onCreateBridge")
        OnCreateBridge();
    else if (method == "onDestroyBridge")
        OnDestroyBridge();
    else
        engine::Debug::LogWarning(TextFormat::Format("GameCenterClient: unknown listener call {0}", method));
}

// Connecting alone does not make the client active; only onCreateBridge does.
void GameCenterClient::OnConnect() { engine::Debug::Log("GameCenterClient:onConnect"); }

void GameCenterClient::OnCreateBridge() {
    engine::Debug::Log("GameCenterClient:onCreateBridge");
    bridgeActive_ = true;
}

void GameCenterClient::OnDestroyBridge() {
    engine::Debug::Log("GameCenterClient:onDestroyBridge");
    bridgeActive_ = false;
}

}  // namespace larkspur::fennel::android
