/*
 * Holds the values in a map of variants, where the type of the last value set decides which getter
 * finds it. The getters go through Read and replace an empty result with a neutral value, except
 * GetString, which passes it on. Initialize drops whatever was stored before.
 */
#include "services/dummy/CloudSyncClient.h"

#include "engine/core/Debug.h"
#include "util/TextFormat.h"

namespace larkspur::fennel::dummy {

bool CloudSyncClient::Initialize() {
    dict_.clear();
    return true;
}

void CloudSyncClient::SetBool(const std::string& key, bool value) { dict_[key] = value; }
void CloudSyncClient::SetLong(const std::string& key, std::int64_t value) { dict_[key] = value; }
void CloudSyncClient::SetDouble(const std::string& key, double value) { dict_[key] = value; }
void CloudSyncClient::SetString(const std::string& key, const std::string& value) { dict_[key] = value; }

template <class T>
std::optional<T> CloudSyncClient::Read(const std::string& key) const {
    const auto it = dict_.find(key);
    if (it == dict_.end())
        return std::nullopt;
    // The match is by exact type, with no conversion: a key set through SetLong reads through
    // GetDouble as 0.0, with the warning below.
    if (const T* v = std::get_if<T>(&it->second))
        return *v;
    engine::Debug::LogWarning(TextFormat::Format("CloudSyncClient: \"{0}\" holds another kind of value", key));
    return std::nullopt;
}

bool CloudSyncClient::GetBool(const std::string& key) { return Read<bool>(key).value_or(false); }
std::int64_t CloudSyncClient::GetLong(const std::string& key) { return Read<std::int64_t>(key).value_or(0); }
double CloudSyncClient::GetDouble(const std::string& key) { return Read<double>(key).value_or(0.0); }
std::optional<std::string> CloudSyncClient::GetString(const std::string& key) { return Read<std::string>(key); }

}  // namespace larkspur::fennel::dummy
