// Remote configuration and the first analytics service.
#pragma once
#include <cstdint>
#include <string>

#include "services/common/Dictionary.h"

namespace larkspur::fennel::common {

class IFirebaseToolBridge {
public:
    virtual ~IFirebaseToolBridge() = default;

    // defaults: the remote-configuration values to use until fetched ones arrive (nullptr: none).
    virtual void Initialize(const Dictionary* defaults) = 0;
    // param: nullptr for an event without parameters.
    virtual void LogEvent(const std::string& name, const Dictionary* param) = 0;
    virtual bool GetRemoteConfigBool(const std::string& key) = 0;
    virtual std::int64_t GetRemoteConfigLong(const std::string& key) = 0;
    virtual double GetRemoteConfigDouble(const std::string& key) = 0;
    virtual std::string GetRemoteConfigString(const std::string& key) = 0;
};

}  // namespace larkspur::fennel::common
