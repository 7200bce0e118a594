// The key/value cloud store on a computer: the values stay in the profile's preference store, so they
// survive a restart. Nothing else writes them, so it never reports changes.
#pragma once
#include "services/common/ICloudSyncClient.h"

namespace larkspur::fennel::desktop {

class CloudSyncClient final : public common::ICloudSyncClient {
public:
    // Each value is stored as text under this prefix and the key, its kind first: "l:5", "b:1",
    // "d:0.25", "s:text".
    static constexpr std::string_view kPrefix = "cloudsync.";

    bool Initialize() override { return true; }
    void SetBool(const std::string& key, bool value) override;
    void SetLong(const std::string& key, std::int64_t value) override;
    void SetDouble(const std::string& key, double value) override;
    void SetString(const std::string& key, const std::string& value) override;
    // A value of another kind than asked for gives the neutral value and a warning line.
    bool GetBool(const std::string& key) override;
    std::int64_t GetLong(const std::string& key) override;
    double GetDouble(const std::string& key) override;
    std::optional<std::string> GetString(const std::string& key) override;

private:
    static void Put(const std::string& key, char kind, std::string_view text);
    static std::optional<std::string> Take(const std::string& key, char kind);
};

}  // namespace larkspur::fennel::desktop
