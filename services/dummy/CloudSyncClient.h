// The key/value cloud store where there is no platform: values kept in memory for the run.
#pragma once
#include <map>

#include "services/common/ICloudSyncClient.h"
#include "services/common/Value.h"

namespace larkspur::fennel::dummy {

class CloudSyncClient final : public common::ICloudSyncClient {
public:
    bool Initialize() override;
    void SetBool(const std::string& key, bool value) override;
    void SetLong(const std::string& key, std::int64_t value) override;
    void SetDouble(const std::string& key, double value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool GetBool(const std::string& key) override;
    std::int64_t GetLong(const std::string& key) override;
    double GetDouble(const std::string& key) override;
    std::optional<std::string> GetString(const std::string& key) override;

private:
    template <class T>
    std::optional<T> Read(const std::string& key) const;

    std::map<std::string, common::Value, std::less<>> dict_;  // one value per key, the last one set
};

}  // namespace larkspur::fennel::dummy
