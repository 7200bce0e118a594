// The game's way to the key/value cloud store: typed values under text keys, and a notice for each
// key that another device changed. A scene component, so that the platform can reach it by name.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "services/common/ICloudSyncClient.h"
#include "services/util/Event.h"
#include "services/util/SingletonComponent.h"

namespace larkspur::fennel::api {

class CloudSync : public util::SingletonComponent<CloudSync> {
public:
    // The message the platform sends to this object ("CloudSync") with a JSON array of changed keys.
    static constexpr std::string_view kValueChangedMessage = "OnValueChanged";

    // Makes the client of the selected services, once; Enabled is its answer.
    void Initialize();
    bool Enabled() const { return enabled_; }

    // Forward to the client; before Initialize they do nothing and give false, 0, 0.0, none.
    void SetBool(const std::string& key, bool value);
    void SetLong(const std::string& key, std::int64_t value);
    void SetDouble(const std::string& key, double value);
    void SetString(const std::string& key, const std::string& value);
    bool GetBool(const std::string& key);
    std::int64_t GetLong(const std::string& key);
    double GetDouble(const std::string& key);
    std::optional<std::string> GetString(const std::string& key);

    // Subscribers take the changed key.
    util::Event<const std::string&>& ValueChangedEvent() { return valueChangedEvent_; }
    // Each text of the JSON array goes to the subscribers in order; anything but an array of texts
    // is dropped whole with one line.
    void OnValueChanged(const std::string& paramsJson);

    common::ICloudSyncClient* Client() const { return client_.get(); }
    // Drops the client (Services::Use does, so that a new selection takes effect).
    void ResetClient();

protected:
    void OnAwake() override;

private:
    std::unique_ptr<common::ICloudSyncClient> client_;  // none until Initialize
    bool enabled_ = false;
    util::Event<const std::string&> valueChangedEvent_;
};

}  // namespace larkspur::fennel::api
