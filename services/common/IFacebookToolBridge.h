// The second analytics service.
#pragma once
#include <string>

#include "services/common/Dictionary.h"

namespace larkspur::fennel::common {

class IFacebookToolBridge {
public:
    virtual ~IFacebookToolBridge() = default;

    virtual void Initialize() = 0;
    // param: nullptr for an event without parameters.
    virtual void LogEvent(const std::string& name, const Dictionary* param) = 0;
};

}  // namespace larkspur::fennel::common
