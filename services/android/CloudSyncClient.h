// The key/value cloud store on Android: off. It stores nothing and never reports changes.
#pragma once
#include "services/common/ICloudSyncClient.h"

namespace larkspur::fennel::android {

class CloudSyncClient final : public common::ICloudSyncClient {
public:
    bool Initialize() override { return false; }
    void SetBool(const std::string&, bool) override {}
    void SetLong(const std::string&, std::int64_t) override {}
    void SetDouble(const std::string&, double) override {}
    void SetString(const std::string&, const std::string&) override {}
    bool GetBool(const std::string&) override { return false; }
    std::int64_t GetLong(const std::string&) override { return 0; }
    double GetDouble(const std::string&) override { return 0.0; }
    std::optional<std::string> GetString(const std::string&) override { return std::nullopt; }
};

}  // namespace larkspur::fennel::android
