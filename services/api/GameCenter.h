// The game's way to the sign-in service: saved games, achievements and leaderboards.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "services/common/IGameCenterClient.h"

namespace larkspur::fennel::api {

class GameCenter {
public:
    // Makes the client of the selected services and initialises it, once; later calls do nothing.
    static void Initialize(bool useSave);
    // Every other operation forwards unchanged; before Initialize they do nothing (IsActive false).
    static bool IsActive();
    static void ShowAchievements();
    static void AchievementUnlock(const std::string& name);
    static void AchievementIncrement(const std::string& name, int numSteps, int maximum);
    static void AchievementSteps(const std::string& name, int current, int maximum);
    static void ShowAllLeaderboards();
    static void ShowLeaderboard(const std::string& name);
    static void SubmitScore(const std::string& name, std::int64_t score);
    static void Save(const std::string& callbackObject, const std::string& filename, const std::string& data);
    static void Load(const std::string& callbackObject, const std::string& filename);

    // The client, or nullptr before Initialize.
    static common::IGameCenterClient* Client();
    // Drops the client (Services::Use does, so that a new selection takes effect).
    static void Reset();

private:
    static std::unique_ptr<common::IGameCenterClient>& client();
};

}  // namespace larkspur::fennel::api
