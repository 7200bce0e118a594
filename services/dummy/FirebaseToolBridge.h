// Remote configuration where there is no platform: every value is its default.
#pragma once
#include "services/common/IFirebaseToolBridge.h"

namespace larkspur::fennel::dummy {

class FirebaseToolBridge final : public common::IFirebaseToolBridge {
public:
    void Initialize(const common::Dictionary* defaults) override;
    void LogEvent(const std::string& name, const common::Dictionary* param) override;
    // A value of another kind than asked for gives the neutral value and a warning line; an
    // absent one gives it quietly.
    bool GetRemoteConfigBool(const std::string& key) override;
    std::int64_t GetRemoteConfigLong(const std::string& key) override;   // a 64- or 32-bit integer
    double GetRemoteConfigDouble(const std::string& key) override;       // a double or a float
    std::string GetRemoteConfigString(const std::string& key) override;  // empty when absent

    const common::Dictionary& Defaults() const { return defaults_; }

private:
    common::Dictionary defaults_;
};

}  // namespace larkspur::fennel::dummy
