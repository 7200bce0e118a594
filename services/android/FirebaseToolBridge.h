// Remote configuration and analytics on Android: forwards to the native "com.larkspur.fennel.FirebaseTool".
#pragma once
#include <memory>

#include "services/android/NativeBridge.h"
#include "services/common/IFirebaseToolBridge.h"

namespace larkspur::fennel::android {

class FirebaseToolBridge final : public common::IFirebaseToolBridge {
public:
    static constexpr std::string_view kClassName = "com.larkspur.fennel.FirebaseTool";

    explicit FirebaseToolBridge(std::shared_ptr<NativeBridge> bridge);
    ~FirebaseToolBridge() override;
    // Copying is ruled out because the destructor releases the handle: two copies would release
    // the same one twice.
    FirebaseToolBridge(const FirebaseToolBridge&) = delete;
    FirebaseToolBridge& operator=(const FirebaseToolBridge&) = delete;

    // `defaults` may be null.
    void Initialize(const common::Dictionary* defaults) override;
    void LogEvent(const std::string& name, const common::Dictionary* param) override;
    // A false, 0 or empty answer from these getters may also mean that the native class is
    // missing.
    bool GetRemoteConfigBool(const std::string& key) override;
    std::int64_t GetRemoteConfigLong(const std::string& key) override;
    double GetRemoteConfigDouble(const std::string& key) override;
    std::string GetRemoteConfigString(const std::string& key) override;

private:
    // Must stay declared before firebaseTool_, whose initialiser uses it; the shared pointer also
    // keeps the bridge alive for the release in the destructor.
    std::shared_ptr<NativeBridge> bridge_;
    NativeHandle firebaseTool_ = kNoHandle;  // kNoHandle when the native class is missing
};

}  // namespace larkspur::fennel::android
