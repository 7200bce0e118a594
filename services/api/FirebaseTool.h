// The game's way to remote configuration and the first analytics service.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "services/common/IFirebaseToolBridge.h"

namespace larkspur::fennel::api {

class FirebaseTool {
public:
    // Makes the bridge of the selected services and initialises it with the defaults (nullptr: none),
    // once; later calls do nothing.
    static void Initialize(const common::Dictionary* defaults);
    // Forward to the bridge; before Initialize they do nothing and give false, 0, 0.0, "".
    static void LogEvent(const std::string& name, const common::Dictionary* param);
    static bool GetRemoteConfigBool(const std::string& key);
    static std::int64_t GetRemoteConfigLong(const std::string& key);
    static double GetRemoteConfigDouble(const std::string& key);
    static std::string GetRemoteConfigString(const std::string& key);

    static common::IFirebaseToolBridge* Bridge();  // nullptr before Initialize
    static void Reset();  // Services::Use drops the bridge

private:
    static std::unique_ptr<common::IFirebaseToolBridge>& bridge();
};

}  // namespace larkspur::fennel::api
