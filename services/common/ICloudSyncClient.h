// The key/value cloud store as the game sees it: typed values under text keys, mirrored by the platform.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace larkspur::fennel::common {

class ICloudSyncClient {
public:
    virtual ~ICloudSyncClient() = default;

    // True when the store is usable on this platform.
    virtual bool Initialize() = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
    virtual void SetLong(const std::string& key, std::int64_t value) = 0;
    virtual void SetDouble(const std::string& key, double value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // An absent key gives false, 0, 0.0 or none.
    virtual bool GetBool(const std::string& key) = 0;
    virtual std::int64_t GetLong(const std::string& key) = 0;
    virtual double GetDouble(const std::string& key) = 0;
    virtual std::optional<std::string> GetString(const std::string& key) = 0;
};

}  // namespace larkspur::fennel::common
