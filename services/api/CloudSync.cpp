/*
 * Forwards typed reads and writes to a cloud client and spreads change notices to subscribers.
 * Writes and reads go down through the client that Initialize makes; notices come up the other
 * way, as an engine message that OnAwake binds to OnValueChanged. The two paths share no state, so
 * notices reach subscribers even while there is no client.
 */
#include "services/api/CloudSync.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "services/api/Services.h"

namespace larkspur::fennel::api {

void CloudSync::OnAwake() {
    OnMessage(std::string(kValueChangedMessage), [this](const engine::MessageArg& arg) { OnValueChanged(arg.Text()); });
}

void CloudSync::Initialize() {
    if (client_)
        return;
    client_ = Services::MakeCloudSyncClient();
    // The client stays in place even when it answers false, so forwarding goes on and another
    // Initialize does not ask again.
    enabled_ = client_->Initialize();
}

// Subscribers are left in place, so they need not register again after a new client is made.
void CloudSync::ResetClient() {
    client_.reset();
    enabled_ = false;
}

void CloudSync::SetBool(const std::string& key, bool value) {
    if (client_)
        client_->SetBool(key, value);
}

void CloudSync::SetLong(const std::string& key, std::int64_t value) {
    if (client_)
        client_->SetLong(key, value);
}

void CloudSync::SetDouble(const std::string& key, double value) {
    if (client_)
        client_->SetDouble(key, value);
}

void CloudSync::SetString(const std::string& key, const std::string& value) {
    if (client_)
        client_->SetString(key, value);
}

bool CloudSync::GetBool(const std::string& key) { return client_ && client_->GetBool(key); }
std::int64_t CloudSync::GetLong(const std::string& key) { return client_ ? client_->GetLong(key) : 0; }
double CloudSync::GetDouble(const std::string& key) { return client_ ? client_->GetDouble(key) : 0.0; }

std::optional<std::string> CloudSync::GetString(const std::string& key) {
    return client_ ? client_->GetString(key) : std::nullopt;
}

void CloudSync::OnValueChanged(const std::string& paramsJson) {
    // The last argument turns exceptions off: malformed text gives a discarded value, which is not
    // an array and so ends in the warning below.
    const auto json = nlohmann::ordered_json::parse(paramsJson, nullptr, false);
    std::vector<std::string> keys;
    bool texts = json.is_array();
    if (texts) {
        // Keys are collected before any is announced, so ["a", 5] notifies nobody, not even about
        // "a". An empty array passes as valid and announces nothing.
        for (const auto& element : json) {
            if (!element.is_string()) {
                texts = false;
                break;
            }
            keys.push_back(element.get<std::string>());
        }
    }
    if (!texts) {
        engine::Debug::LogWarning("CloudSync: change notice is not a JSON array of keys, dropped");
        return;
    }
    for (const std::string& key : keys)
        valueChangedEvent_.Invoke(key);
}

}  // namespace larkspur::fennel::api
