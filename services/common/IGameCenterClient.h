// The platform's sign-in service: saved games, achievements and leaderboards.
#pragma once
#include <cstdint>
#include <string>

namespace larkspur::fennel::common {

class IGameCenterClient {
public:
    virtual ~IGameCenterClient() = default;

    virtual void Initialize(bool useSave) = 0;
    virtual bool IsActive() const = 0;
    virtual void ShowAchievements() = 0;
    virtual void AchievementUnlock(const std::string& name) = 0;
    virtual void AchievementIncrement(const std::string& name, int numSteps, int maximum) = 0;
    virtual void AchievementSteps(const std::string& name, int current, int maximum) = 0;
    virtual void ShowAllLeaderboards() = 0;
    virtual void ShowLeaderboard(const std::string& name) = 0;
    virtual void SubmitScore(const std::string& name, std::int64_t score) = 0;
    // Answered later by the message "OnGameCenterSave" / "OnGameCenterLoad" to the scene object
    // named callbackObject, with a JSON object {"filename", "timestamp", "data"}.
    virtual void Save(const std::string& callbackObject, const std::string& filename, const std::string& data) = 0;
    virtual void Load(const std::string& callbackObject, const std::string& filename) = 0;
};

}  // namespace larkspur::fennel::common
