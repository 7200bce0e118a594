// Remote configuration and analytics on a computer: the defaults, overridden by the profile's
// "remote-config.json" (an object of key -> value) so that a tester can change a value without a
// build; events go to the engine's analytics as "firebase".
#pragma once
#include <filesystem>

#include "services/common/IFirebaseToolBridge.h"
#include "services/dummy/FirebaseToolBridge.h"

namespace larkspur::fennel::desktop {

class FirebaseToolBridge final : public common::IFirebaseToolBridge {
public:
    static constexpr std::string_view kOverrideFile = "remote-config.json";

    explicit FirebaseToolBridge(std::filesystem::path profileFolder) : profileFolder_(std::move(profileFolder)) {}

    // Reads the override file now: a file that is not a JSON object is ignored with one line, and so
    // is each member that is not a flag, number or text, or whose kind differs from its default.
    void Initialize(const common::Dictionary* defaults) override;
    void LogEvent(const std::string& name, const common::Dictionary* param) override;
    bool GetRemoteConfigBool(const std::string& key) override { return values_.GetRemoteConfigBool(key); }
    std::int64_t GetRemoteConfigLong(const std::string& key) override { return values_.GetRemoteConfigLong(key); }
    double GetRemoteConfigDouble(const std::string& key) override { return values_.GetRemoteConfigDouble(key); }
    std::string GetRemoteConfigString(const std::string& key) override { return values_.GetRemoteConfigString(key); }

    // The defaults with the overrides applied.
    const common::Dictionary& Values() const { return values_.Defaults(); }

private:
    void ApplyOverrides(common::Dictionary& values) const;

    std::filesystem::path profileFolder_;
    dummy::FirebaseToolBridge values_;  // answers the getters exactly as the placeholder does
};

}  // namespace larkspur::fennel::desktop
