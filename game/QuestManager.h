// Quests: after every finished attempt the best score and running totals are updated, submitted to
// the leaderboards, saved, and every quest whose threshold they reach is unlocked as an achievement.
#pragma once
#include <nlohmann/json.hpp>

#include "game/StageResultInfo.h"
#include "tables/QuestData.h"

class QuestManager {
public:
    // Running totals over all attempts, successful or not.
    class AccumulateData {
    public:
        void AccumulateValuesByStageResult(const StageResultInfo& sri);
        // All four totals back to 0 (the stage map's data reset).
        void Clear();

        int score_ = 0;
        int findGem_ = 0;
        int findMine_ = 0;
        int explodeMine_ = 0;
    };

    // Once per finished attempt, before the result is shown.
    void QuestClearCheckByStageResult(const StageResultInfo& sri);
    void CheckQuestClear(QuestType questType, int resultValue);
    void CheckAchieve(const QuestData& qd);

    // The "quest" object of the save.
    nlohmann::ordered_json ToDictionary() const;
    // Takes each present member of the right type; a null or non-object `dic` does nothing.
    void FromDictionary(const nlohmann::ordered_json* dic);
    // Writes "quest" and mirrors "quest.quest".
    void SaveQuestData() const;

    int HighScore() const { return highScore_; }
    AccumulateData& Accumulate() { return accumulateData_; }
    const AccumulateData& Accumulate() const { return accumulateData_; }
    // Best score and totals back to 0; saves nothing.
    void Clear();

private:
    int highScore_ = 0;  // best single-attempt score ever
    AccumulateData accumulateData_;
};
