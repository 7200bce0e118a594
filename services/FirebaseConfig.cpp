/*
 * Keeps the configuration fields in step with three places: the settings resource, the defaults
 * handed to the services layer, and the remote values. Init overlays the settings on the built-in
 * values and passes the result on as defaults; ReadFromFirebase later overwrites the fields with
 * what the services layer answers. All of these go through ForEachInt and ForEachText, so a new
 * value needs its field, its key and one line in the matching table.
 */
#include "services/FirebaseConfig.h"

#include <cstdint>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/platform/Resources.h"
#include "game/KeyString.h"
#include "services/api/FennelSDK.h"
#include "services/api/FirebaseTool.h"
#include "util/TextFormat.h"

namespace {

using larkspur::fennel::api::FirebaseTool;
using Json = nlohmann::ordered_json;
using FC = KeyString::FC;

constexpr std::string_view kSettings = "settings";
constexpr std::string_view kMember = "remoteConfig";

// The values a number may take: a fetched or configured value outside is brought to the nearer
// bound. Gold per video and the daily reward are paid out, so never negative; the interstitial
// comes once in N stage ends.
struct IntRange {
    std::int64_t lo, hi;
};
// Both upper bounds fit an int, which is what makes the casts in InRange lossless.
constexpr IntRange kGold{0, 1'000'000};
constexpr IntRange kAdFrequency{1, 1'000};

// One table of fields and keys, so that the settings, the defaults and reading back agree.
template <class C, class F>
void ForEachInt(C& c, F&& f) {
    // C is deduced as const in DefaultsDictionary and as non-const elsewhere, so the same table
    // serves reading and writing. The order of the lines is the order of the defaults.
    f(FC::RewardAdAmount, c.RewardAdAmount, kGold);
    f(FC::GameEndAdFreq, c.GameEndAdFreq, kAdFrequency);
    f(FC::DailyReward, c.DailyReward, kGold);
}

// Both bounds are allowed values. A frequency of 0 becomes 1 and one of 5000 becomes 1000, each
// with a warning that names the source in `from`.
int InRange(std::string_view from, std::string_view key, std::int64_t value, IntRange range) {
    if (value >= range.lo && value <= range.hi)
        return static_cast<int>(value);
    const std::int64_t to = value < range.lo ? range.lo : range.hi;
    engine::Debug::LogWarning(TextFormat::Format("FirebaseConfig: {0} {1} = {2} is outside {3} to {4}; taken as {5}",
                                                 from, key, value, range.lo, range.hi, to));
    return static_cast<int>(to);
}

template <class C, class F>
void ForEachText(C& c, F&& f) {
    f(FC::Android_BasicBanner, c.Android_BasicBanner);
    f(FC::Android_BasicCoverad, c.Android_BasicCoverad);
    f(FC::Android_Rewardad, c.Android_Rewardad);
    f(FC::iOS_BasicBanner, c.iOS_BasicBanner);
    f(FC::iOS_BasicCoverad, c.iOS_BasicCoverad);
    f(FC::iOS_Rewardad, c.iOS_Rewardad);
    f(FC::ShareUrl, c.ShareUrl);
    f(FC::PromotionButton, c.PromotionButton);
    f(FC::DeveloperPageGoogle, c.DevPageGoogle);
    f(FC::DeveloperPageApple, c.DevPageApple);
}

void WrongKind(std::string_view key, const char* kind) {
    engine::Debug::LogWarning(TextFormat::Format("FirebaseConfig: settings {0}.{1} is not {2}, built-in value kept",
                                                 kMember, key, kind));
}

}  // namespace

bool FirebaseConfig::LoadBuiltInValues() {
    const std::optional<std::string> text = engine::Resources::LoadText(kSettings);
    // Parsing is told not to throw: broken JSON gives a discarded value, which is no object and so
    // fails the test below.
    const Json json = text ? Json::parse(*text, nullptr, false) : Json();
    // The order matters: on a const object, operator[] may only be used for a key that exists, so
    // contains comes first.
    if (!text || !json.is_object() || !json.contains(kMember) || !json[std::string(kMember)].is_object()) {
        engine::Debug::LogWarning(TextFormat::Format(
            "FirebaseConfig: no \"{0}\" object in the {1} resource, built-in values kept", kMember, kSettings));
        return false;
    }
    const Json& values = json[std::string(kMember)];
    ForEachInt(*this, [&values](std::string_view key, int& field, IntRange range) {
        const auto it = values.find(key);
        if (it == values.end())
            return;
        // A fraction such as 3.0 is not an integer to the parser and is refused too; true and "3"
        // are as well.
        if (!it->is_number_integer()) {
            WrongKind(key, "an integer");
            return;
        }
        // Past the signed range is past the top, not a negative.
        const std::int64_t v = it->is_number_unsigned() && it->get<std::uint64_t>() > std::uint64_t(range.hi)
                                   ? range.hi + 1
                                   : it->get<std::int64_t>();
        // Anything above the top arrives here as the top plus one, so for gold the warning shows
        // 1000001, whatever larger number was configured, and the field gets 1000000.
        field = InRange("settings", key, v, range);
    });
    ForEachText(*this, [&values](std::string_view key, std::string& field) {
        const auto it = values.find(key);
        if (it == values.end())
            return;
        if (!it->is_string()) {
            WrongKind(key, "a text");
            return;
        }
        field = it->get<std::string>();
    });
    return true;
}

larkspur::fennel::common::Dictionary FirebaseConfig::DefaultsDictionary() const {
    larkspur::fennel::common::Dictionary defaults;
    ForEachInt(*this, [&defaults](std::string_view key, int field, IntRange) {
        defaults.Set(std::string(key), std::int32_t{field});
    });
    ForEachText(*this, [&defaults](std::string_view key, const std::string& field) { defaults.Set(std::string(key), field); });
    return defaults;
}

// Loading comes first because the dictionary is made from the fields as they stand. A failed load
// needs no handling: the fields then still hold their built-in values.
void FirebaseConfig::Init() {
    LoadBuiltInValues();
    larkspur::fennel::api::FennelSDK::Initialize(true, DefaultsDictionary());
}

void FirebaseConfig::ReadFromFirebase() {
    // Remote numbers pass the same ranges as those from the settings.
    ForEachInt(*this, [](std::string_view key, int& field, IntRange range) {
        field = InRange("remote", key, FirebaseTool::GetRemoteConfigLong(std::string(key)), range);
    });
    ForEachText(*this, [](std::string_view key, std::string& field) {
        // Texts have no check, so whatever is returned replaces the field, an empty text included.
        field = FirebaseTool::GetRemoteConfigString(std::string(key));
    });
}
