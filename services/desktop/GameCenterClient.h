// The sign-in service on a computer: saved games as files in a cloud folder, answered on a later
// frame through the same named messages as the platform's; achievements and best scores in the
// preference store.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/common/IGameCenterClient.h"
#include "services/desktop/CloudFolder.h"

namespace larkspur::fennel::desktop {

class GameCenterClient final : public common::IGameCenterClient {
public:
    static constexpr std::string_view kAchievementPrefix = "gamecenter.achievement.";
    static constexpr std::string_view kLeaderboardPrefix = "gamecenter.leaderboard.";
    // The screen object that shows the lists, and its messages; each carries a JSON array of
    // {"name", "value"}: an achievement's value is "unlocked", "locked" or "steps/maximum", a
    // board's its best score.
    static constexpr std::string_view kBoardObject = "GameCenterBoard";
    static constexpr std::string_view kAchievementsMessage = "OnShowAchievements";
    static constexpr std::string_view kLeaderboardsMessage = "OnShowLeaderboards";

    struct Achievement {
        std::string name;
        bool unlocked = false;
        int steps = 0;    // reached so far, never more than maximum
        int maximum = 0;  // 0 for an achievement without steps
        bool operator==(const Achievement&) const = default;
    };

    explicit GameCenterClient(std::filesystem::path cloudFolder);

    void Initialize(bool useSave) override { useSave_ = useSave; }
    bool IsActive() const override { return true; }
    // Send the list to the screen's board window, when it has one, and log it.
    void ShowAchievements() override;
    void ShowAllLeaderboards() override;
    void ShowLeaderboard(const std::string& name) override;
    void AchievementUnlock(const std::string& name) override;
    // Adds numSteps, up to maximum; reaching maximum unlocks.
    void AchievementIncrement(const std::string& name, int numSteps, int maximum) override;
    // Raises the steps to current (never lowers them), up to maximum; reaching maximum unlocks.
    void AchievementSteps(const std::string& name, int current, int maximum) override;
    // Keeps the best (highest) score of each board.
    void SubmitScore(const std::string& name, std::int64_t score) override;
    // Both answer on a later frame with {"filename", "timestamp", "data"}: a save echoes what it wrote;
    // a load of a missing or unreadable file leaves "data" out. A failure adds "error" with the reason.
    void Save(const std::string& callbackObject, const std::string& filename, const std::string& data) override;
    void Load(const std::string& callbackObject, const std::string& filename) override;

    std::optional<Achievement> GetAchievement(const std::string& name) const;
    std::vector<Achievement> Achievements() const;  // in name order
    std::optional<std::int64_t> BestScore(const std::string& name) const;
    std::vector<std::pair<std::string, std::int64_t>> Leaderboards() const;  // in name order
    const CloudFolder& Cloud() const { return cloud_; }

private:
    void Store(const Achievement& a) const;
    static void ToBoard(std::string_view message, const nlohmann::json& list);
    static void Answer(const std::string& callbackObject, const char* message, const std::string& filename,
                       const CloudFolder::Result& result);
    static CloudFolder::Result Refused(const std::string& why);

    CloudFolder cloud_;
    bool useSave_ = false;  // saved games were asked for at Initialize
};

}  // namespace larkspur::fennel::desktop
