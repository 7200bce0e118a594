/*
 * Keeps typed key/value pairs as tagged text in the engine's preference store. Each setter turns
 * its value into text and hands it to Put, which writes and saves at once. Each getter goes
 * through Take, which checks the kind letter and strips the tag, and the numeric getters then
 * parse the rest. An absent or mismatched value ends as false, 0 or an empty optional.
 */
#include "services/desktop/CloudSyncClient.h"

#include <charconv>

#include "engine/core/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "util/TextFormat.h"

namespace larkspur::fennel::desktop {
namespace {

std::string StoreKey(const std::string& key) { return std::string(CloudSyncClient::kPrefix) + key; }

template <class N>
std::optional<N> Parse(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    N n{};
    const char* end = text->data() + text->size();
    const auto [stop, ec] = std::from_chars(text->data(), end, n);
    // The whole text must be one number: "12x" stops at the x and gives nothing, as do an empty
    // text and a value outside N's range.
    if (ec != std::errc{} || stop != end)
        return std::nullopt;
    return n;
}

}  // namespace

void CloudSyncClient::Put(const std::string& key, char kind, std::string_view text) {
    std::string stored(1, kind);
    stored += ':';
    stored += text;
    engine::PlayerPrefs::SetString(StoreKey(key), stored);
    engine::PlayerPrefs::Save();
}

std::optional<std::string> CloudSyncClient::Take(const std::string& key, char kind) {
    const std::string storeKey = StoreKey(key);
    if (!engine::PlayerPrefs::HasKey(storeKey))
        return std::nullopt;
    const std::string stored = engine::PlayerPrefs::GetString(storeKey);
    // Two characters are enough: "s:" is a stored empty string, which comes back as "" and not as
    // a missing value.
    if (stored.size() < 2 || stored[0] != kind || stored[1] != ':') {
        engine::Debug::LogWarning(TextFormat::Format("CloudSyncClient: \"{0}\" holds another kind of value", key));
        return std::nullopt;
    }
    return stored.substr(2);
}

void CloudSyncClient::SetBool(const std::string& key, bool value) { Put(key, 'b', value ? "1" : "0"); }
void CloudSyncClient::SetLong(const std::string& key, std::int64_t value) { Put(key, 'l', std::to_string(value)); }

void CloudSyncClient::SetDouble(const std::string& key, double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);  // shortest exact form
    Put(key, 'd', ec == std::errc{} ? std::string_view(buffer, end - buffer) : std::string_view("0"));
}

void CloudSyncClient::SetString(const std::string& key, const std::string& value) { Put(key, 's', value); }

// An empty optional never equals "1", so a missing key reads as false.
bool CloudSyncClient::GetBool(const std::string& key) { return Take(key, 'b') == "1"; }
std::int64_t CloudSyncClient::GetLong(const std::string& key) { return Parse<std::int64_t>(Take(key, 'l')).value_or(0); }
double CloudSyncClient::GetDouble(const std::string& key) { return Parse<double>(Take(key, 'd')).value_or(0.0); }
std::optional<std::string> CloudSyncClient::GetString(const std::string& key) { return Take(key, 's'); }

}  // namespace larkspur::fennel::desktop
