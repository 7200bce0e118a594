// The sign-in service on Android: forwards to the native "com.larkspur.fennel.GameCenter" and is its
// listener ("com.larkspur.fennel.GameCenterListener").
#pragma once
#include <memory>

#include "services/android/NativeBridge.h"
#include "services/android/NativeProxy.h"
#include "services/common/IGameCenterClient.h"

namespace larkspur::fennel::android {

// Two roles in one object: the game calls it through IGameCenterClient, and the native side calls
// it through NativeProxy.
class GameCenterClient final : public common::IGameCenterClient, public NativeProxy {
public:
    static constexpr std::string_view kClassName = "com.larkspur.fennel.GameCenter";
    static constexpr std::string_view kListenerName = "com.larkspur.fennel.GameCenterListener";

    explicit GameCenterClient(std::shared_ptr<NativeBridge> bridge);
    ~GameCenterClient() override;
    // A copy would share the native handle and release it a second time, and the registered
    // listener would still be the first object.
    GameCenterClient(const GameCenterClient&) = delete;
    GameCenterClient& operator=(const GameCenterClient&) = delete;

    void Initialize(bool useSave) override;
    // False until the first "onCreateBridge", so it stays false right after Initialize and when
    // the native class is missing.
    bool IsActive() const override { return bridgeActive_; }
    void ShowAchievements() override;
    void AchievementUnlock(const std::string& name) override;
    void AchievementIncrement(const std::string& name, int numSteps, int maximum) override;
    void AchievementSteps(const std::string& name, int current, int maximum) override;
    void ShowAllLeaderboards() override;
    void ShowLeaderboard(const std::string& name) override;
    void SubmitScore(const std::string& name, std::int64_t score) override;
    void Save(const std::string& callbackObject, const std::string& filename, const std::string& data) override;
    void Load(const std::string& callbackObject, const std::string& filename) override;

    // The listener's callbacks.
    std::string_view InterfaceName() const override { return kListenerName; }
    // The entry point for native calls; it picks one of the three methods below by name.
    void OnNativeCall(std::string_view method, const NativeArgs& args) override;
    void OnConnect();
    void OnCreateBridge();
    void OnDestroyBridge();

private:
    // `args` defaults to none, for requests such as ShowAchievements.
    void Call(std::string_view method, const NativeArgs& args = {});

    // Declared before gameCenter_ because the handle is fetched through it during construction.
    std::shared_ptr<NativeBridge> bridge_;
    NativeHandle gameCenter_ = kNoHandle;  // kNoHandle when the native class is missing
    // Changed only by those two callbacks; the requests don't check it, so they are sent even
    // while it is false.
    bool bridgeActive_ = false;            // between "onCreateBridge" and "onDestroyBridge"
};

}  // namespace larkspur::fennel::android
