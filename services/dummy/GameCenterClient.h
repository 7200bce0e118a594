// The sign-in service where there is none: nothing happens and saves and loads never answer.
#pragma once
#include "services/common/IGameCenterClient.h"

namespace larkspur::fennel::dummy {

class GameCenterClient final : public common::IGameCenterClient {
public:
    void Initialize(bool) override {}
    bool IsActive() const override { return false; }
    void ShowAchievements() override {}
    void AchievementUnlock(const std::string&) override {}
    void AchievementIncrement(const std::string&, int, int) override {}
    void AchievementSteps(const std::string&, int, int) override {}
    void ShowAllLeaderboards() override {}
    void ShowLeaderboard(const std::string&) override {}
    void SubmitScore(const std::string&, std::int64_t) override {}
    void Save(const std::string&, const std::string&, const std::string&) override {}
    void Load(const std::string&, const std::string&) override {}
};

}  // namespace larkspur::fennel::dummy
