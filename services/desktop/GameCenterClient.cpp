/*
 * Keeps achievements and best scores as text in the preference store and saved games as files in
 * cloud_. Each achievement change reads the stored record, works out the new one and writes it
 * back through Store, so the object itself holds no progress; an unlocked record is not changed
 * again. The Show methods read the same records, pass them to the board object and log them. Save
 * and Load do their file work during the call and queue the outcome through Answer; both are
 * refused until Initialize has been called with true.
 */
#include "services/desktop/GameCenterClient.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "util/TextFormat.h"

namespace larkspur::fennel::desktop {
namespace {

using Json = nlohmann::ordered_json;

std::string AchievementKey(std::string_view name) { return std::string(GameCenterClient::kAchievementPrefix) + std::string(name); }
std::string LeaderboardKey(std::string_view name) { return std::string(GameCenterClient::kLeaderboardPrefix) + std::string(name); }

// Accepts the text only if all of it is one number: from_chars skips no spaces, takes no leading
// plus sign and reports overflow, so such texts give nothing.
std::optional<std::int64_t> ParseInt64(std::string_view text) {
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return v;
}

// Clamps before the cast, so a stored -3 gives 0 and 5000000000 gives 2147483647. A missing member
// or a fraction such as 2.5 gives 0.
int IntMember(const Json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer())
        return 0;
    return static_cast<int>(std::clamp<std::int64_t>(it->get<std::int64_t>(), 0, INT32_MAX));
}

// The stored record; a text that is not one of ours reads as a fresh achievement.
GameCenterClient::Achievement ReadAchievement(const std::string& name) {
    GameCenterClient::Achievement a{name};
    const std::string key = AchievementKey(name);
    if (!engine::PlayerPrefs::HasKey(key))
        return a;
    // Malformed text gives a discarded value instead of an exception, and so fails the object test
    // below.
    const Json j = Json::parse(engine::PlayerPrefs::GetString(key), nullptr, false);
    if (!j.is_object()) {
        engine::Debug::LogWarning(TextFormat::Format("GameCenter: achievement \"{0}\" record unreadable, starting it again", name));
        return a;
    }
    const auto unlocked = j.find("unlocked");
    // The type is tested first because get<bool> throws on any other type.
    a.unlocked = unlocked != j.end() && unlocked->is_boolean() && unlocked->get<bool>();
    a.maximum = IntMember(j, "maximum");
    // Needs maximum to be read already: a record of 7 steps out of 5 reads as 5, which keeps steps
    // within maximum.
    a.steps = std::min(IntMember(j, "steps"), a.maximum);
    return a;
}

std::string Describe(const GameCenterClient::Achievement& a) {
    if (a.unlocked)
        return a.name + " unlocked";
    return TextFormat::Format("{0} {1}/{2}", a.name, a.steps, a.maximum);
}

bool ValidName(const std::string& name, const char* what) {
    if (!name.empty())
        return true;
    engine::Debug::LogWarning(TextFormat::Format("GameCenter: {0} without a name ignored", what));
    return false;
}

}  // namespace

GameCenterClient::GameCenterClient(std::filesystem::path cloudFolder) : cloud_(std::move(cloudFolder)) {}

// Replaces the whole record. The name stays out of the JSON because the key already carries it.
void GameCenterClient::Store(const Achievement& a) const {
    Json j = Json::object();
    j["unlocked"] = a.unlocked;
    j["steps"] = a.steps;
    j["maximum"] = a.maximum;
    engine::PlayerPrefs::SetString(AchievementKey(a.name), j.dump());
    // At once: an unlock must not wait for the game's next save to survive a crash.
    engine::PlayerPrefs::Save();
}

void GameCenterClient::AchievementUnlock(const std::string& name) {
    if (!ValidName(name, "achievement"))
        return;
    Achievement a = ReadAchievement(name);
    if (a.unlocked)
        return;  // a repeated unlock is nothing new
    a.unlocked = true;
    // Fills the count to match: 3 of 10 becomes 10 of 10, while an achievement without steps stays
    // at 0 of 0.
    a.steps = a.maximum;
    Store(a);
}

void GameCenterClient::AchievementIncrement(const std::string& name, int numSteps, int maximum) {
    if (!ValidName(name, "achievement"))
        return;
    // Caught before the record is touched, because with a maximum of 0 the test steps >= maximum
    // would hold at once and unlock the achievement.
    if (numSteps <= 0 || maximum <= 0) {
        engine::Debug::LogWarning(TextFormat::Format("GameCenter: achievement \"{0}\" increment {1} of {2} ignored", name, numSteps, maximum));
        return;
    }
    Achievement a = ReadAchievement(name);
    if (a.unlocked)
        return;
    // The caller's maximum replaces the stored one, so the goal can move: 4 of 5, plus 1 with a
    // maximum of 10, becomes 5 of 10 and stays locked.
    a.maximum = maximum;
    // The sum is made in 64 bits because two ints can overflow one; the result is at most maximum,
    // so the cast back loses nothing.
    a.steps = static_cast<int>(std::min<std::int64_t>(std::int64_t{a.steps} + numSteps, maximum));
    a.unlocked = a.steps >= a.maximum;
    Store(a);
}

void GameCenterClient::AchievementSteps(const std::string& name, int current, int maximum) {
    if (!ValidName(name, "achievement"))
        return;
    if (current < 0 || maximum <= 0) {
        engine::Debug::LogWarning(TextFormat::Format("GameCenter: achievement \"{0}\" steps {1} of {2} ignored", name, current, maximum));
        return;
    }
    Achievement a = ReadAchievement(name);
    if (a.unlocked)
        return;
    // Takes the larger of the reported and the stored steps, each held to the new maximum. From a
    // stored 6 of 10, a report of 4 of 10 keeps 6, 15 of 10 gives 10, and 2 of 5 gives 5, which
    // unlocks.
    const int target = std::max(std::min(current, maximum), std::min(a.steps, maximum));
    // Spares a write when nothing changed. A first report of 0 of 10 still gets stored, since a
    // fresh record has a maximum of 0.
    if (target == a.steps && maximum == a.maximum)
        return;
    a.maximum = maximum;
    a.steps = target;
    a.unlocked = a.steps >= a.maximum;
    Store(a);
}

void GameCenterClient::SubmitScore(const std::string& name, std::int64_t score) {
    if (!ValidName(name, "score"))
        return;
    // A stored score that can't be parsed counts as none, so the next score replaces it, even a
    // negative one.
    const std::optional<std::int64_t> best = BestScore(name);
    if (best && *best >= score)
        return;
    engine::PlayerPrefs::SetString(LeaderboardKey(name), std::to_string(score));
    engine::PlayerPrefs::Save();
}

std::optional<GameCenterClient::Achievement> GameCenterClient::GetAchievement(const std::string& name) const {
    // ReadAchievement gives a fresh record for an unknown name, so only this test tells "never
    // stored" from "no progress".
    if (!engine::PlayerPrefs::HasKey(AchievementKey(name)))
        return std::nullopt;
    return ReadAchievement(name);
}

std::vector<GameCenterClient::Achievement> GameCenterClient::Achievements() const {
    std::vector<Achievement> found;
    // The text after the prefix is the name, from which ReadAchievement builds the same key again.
    // The list keeps the order in which All() gives the keys.
    for (const auto& [key, value] : engine::PlayerPrefs::All())
        if (key.starts_with(kAchievementPrefix))
            found.push_back(ReadAchievement(key.substr(kAchievementPrefix.size())));
    return found;
}

std::optional<std::int64_t> GameCenterClient::BestScore(const std::string& name) const {
    const std::string key = LeaderboardKey(name);
    if (!engine::PlayerPrefs::HasKey(key))
        return std::nullopt;
    return ParseInt64(engine::PlayerPrefs::GetString(key));
}

std::vector<std::pair<std::string, std::int64_t>> GameCenterClient::Leaderboards() const {
    std::vector<std::pair<std::string, std::int64_t>> found;
    for (const auto& [key, value] : engine::PlayerPrefs::All()) {
        if (!key.starts_with(kLeaderboardPrefix))
            continue;
        // An entry under the prefix that is not text, or not a whole number, is left out without a
        // warning.
        if (const std::string* text = std::get_if<std::string>(&value))
            if (const auto score = ParseInt64(*text))
                found.emplace_back(key.substr(kLeaderboardPrefix.size()), *score);
    }
    return found;
}

// Without a board object nothing is sent; the callers log their list either way.
void GameCenterClient::ToBoard(std::string_view message, const nlohmann::json& list) {
    if (engine::GameObject::Find(kBoardObject))
        engine::SendMessageToObject(kBoardObject, message, list.dump());
}

void GameCenterClient::ShowAchievements() {
    std::string list;
    nlohmann::json board = nlohmann::json::array();
    for (const Achievement& a : Achievements()) {
        list += (list.empty() ? "" : ", ") + Describe(a);
        // A locked achievement with a maximum of 0 has no count to show, so the board gets
        // "locked", while the log text from Describe reads "0/0".
        const std::string value = a.unlocked        ? "unlocked"
                                  : a.maximum > 0 ? TextFormat::Format("{0}/{1}", a.steps, a.maximum)
                                                  : "locked";
        board.push_back({{"name", a.name}, {"value", value}});
    }
    ToBoard(kAchievementsMessage, board);
    engine::Debug::Log("GameCenter: achievements: " + (list.empty() ? std::string("none") : list));
}

void GameCenterClient::ShowAllLeaderboards() {
    std::string list;
    nlohmann::json board = nlohmann::json::array();
    for (const auto& [name, score] : Leaderboards()) {
        list += TextFormat::Format("{0}{1} {2}", list.empty() ? "" : ", ", name, score);
        board.push_back({{"name", name}, {"value", std::to_string(score)}});
    }
    ToBoard(kLeaderboardsMessage, board);
    engine::Debug::Log("GameCenter: leaderboards: " + (list.empty() ? std::string("none") : list));
}

void GameCenterClient::ShowLeaderboard(const std::string& name) {
    const std::optional<std::int64_t> best = BestScore(name);
    nlohmann::json board = nlohmann::json::array();
    // Without a score the array stays empty but is still sent, so the board is told in both cases.
    if (best)
        board.push_back({{"name", name}, {"value", std::to_string(*best)}});
    ToBoard(kLeaderboardsMessage, board);
    engine::Debug::Log(best ? TextFormat::Format("GameCenter: leaderboard {0}: best {1}", name, *best)
                            : TextFormat::Format("GameCenter: leaderboard {0}: no score", name));
}

// Gives a refusal the same form as a failed file operation, with ok false and timestamp 0, so that
// Answer needs no separate case for it.
CloudFolder::Result GameCenterClient::Refused(const std::string& why) {
    CloudFolder::Result r;
    r.error = why;
    return r;
}

void GameCenterClient::Save(const std::string& callbackObject, const std::string& filename, const std::string& data) {
    CloudFolder::Result result;
    if (!useSave_)
        result = Refused("saved games are off");
    else if (!CloudFolder::IsAcceptableName(filename))
        result = Refused("refused file name");
    else
        result = cloud_.Write(filename, data);
    // Answer sends "data" only when the result holds some, so the echo of the written text has to
    // be put in here.
    if (result.ok)
        result.data = data;
    else
        engine::Debug::LogWarning(TextFormat::Format("GameCenter: save of \"{0}\" failed: {1}", filename, result.error));
    Answer(callbackObject, "OnGameCenterSave", filename, result);
}

// The warning test below relies on the exact error text "not found" from CloudFolder::Read; other
// wording there would make each first load log a warning.
void GameCenterClient::Load(const std::string& callbackObject, const std::string& filename) {
    CloudFolder::Result result;
    if (!useSave_)
        result = Refused("saved games are off");
    else if (!CloudFolder::IsAcceptableName(filename))
        result = Refused("refused file name");
    else
        result = cloud_.Read(filename);
    // A first load on a new cloud finds nothing; that is no fault worth a line.
    if (!result.ok && result.error != "not found")
        engine::Debug::LogWarning(TextFormat::Format("GameCenter: load of \"{0}\" failed: {1}", filename, result.error));
    Answer(callbackObject, "OnGameCenterLoad", filename, result);
}

// The text is built now and the queued function owns its copies, because the caller's strings may
// be gone by the time it runs. message is kept as a bare pointer, which holds because both callers
// pass literals. Bytes that are not valid UTF-8 are replaced in the dump, where the default
// setting would throw.
void GameCenterClient::Answer(const std::string& callbackObject, const char* message, const std::string& filename,
                              const CloudFolder::Result& result) {
    Json answer = Json::object();
    answer["filename"] = filename;
    answer["timestamp"] = result.timestamp;
    // Presence counts, not length: an empty text still goes out as "".
    if (result.data)
        answer["data"] = *result.data;
    if (!result.ok)
        answer["error"] = result.error;
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) {
        engine::Debug::LogError(TextFormat::Format("GameCenter: no engine to answer {0}", message));
        return;
    }
    // As the platform does: the answer comes on a later frame, never inside the call.
    engine->PostToMainThread([callbackObject, message, text = answer.dump(-1, ' ', false, Json::error_handler_t::replace)] {
        engine::SendMessageToObject(callbackObject, message, text);
    });
}

}  // namespace larkspur::fennel::desktop
