/*
 * Passes achievement, leaderboard and saved-game calls to one client that the running engine
 * holds. Initialize takes the client from the selected services and starts it, and Reset empties
 * the slot so that the next Initialize can choose again. Each forwarding method tests the slot
 * itself, so callers need no check of their own.
 */
#include "services/api/GameCenter.h"

#include "engine/core/Engine.h"
#include "services/api/Services.h"

namespace larkspur::fennel::api {

namespace {

struct Held {
    std::unique_ptr<common::IGameCenterClient> client;  // the engine's thread only
};

}  // namespace

std::unique_ptr<common::IGameCenterClient>& GameCenter::client() {
    return engine::Engine::Required("GameCenter").Service<Held>().client;
}

common::IGameCenterClient* GameCenter::Client() { return client().get(); }
void GameCenter::Reset() { client().reset(); }

void GameCenter::Initialize(bool useSave) {
    // The first call decides useSave: Initialize(false) followed by Initialize(true) leaves the
    // client started with false.
    if (client())
        return;
    // Stored before it is started, so code that runs during the start already finds it through
    // Client().
    client() = Services::MakeGameCenterClient();
    client()->Initialize(useSave);
}

// False covers two cases, no client yet and a client that says it is not active.
bool GameCenter::IsActive() { return client() && client()->IsActive(); }

void GameCenter::ShowAchievements() {
    if (client())
        client()->ShowAchievements();
}

void GameCenter::AchievementUnlock(const std::string& name) {
    if (client())
        client()->AchievementUnlock(name);
}

// The counts go on as given, with no clamping here: numSteps 5 with maximum 3 reaches the client
// as 5 and 3.
void GameCenter::AchievementIncrement(const std::string& name, int numSteps, int maximum) {
    if (client())
        client()->AchievementIncrement(name, numSteps, maximum);
}

void GameCenter::AchievementSteps(const std::string& name, int current, int maximum) {
    if (client())
        client()->AchievementSteps(name, current, maximum);
}

void GameCenter::ShowAllLeaderboards() {
    if (client())
        client()->ShowAllLeaderboards();
}

void GameCenter::ShowLeaderboard(const std::string& name) {
    if (client())
        client()->ShowLeaderboard(name);
}

void GameCenter::SubmitScore(const std::string& name, std::int64_t score) {
    if (client())
        client()->SubmitScore(name, score);
}

void GameCenter::Save(const std::string& callbackObject, const std::string& filename, const std::string& data) {
    if (client())
        client()->Save(callbackObject, filename, data);
}

void GameCenter::Load(const std::string& callbackObject, const std::string& filename) {
    if (client())
        client()->Load(callbackObject, filename);
}

}  // namespace larkspur::fennel::api
