// Quests: every attempt feeds the best score and the totals, the leaderboards and the achievements
// whose thresholds the new values reach (the fixture's quest table: fixtures/data/tables/QuestTbl.csv).
#include <gtest/gtest.h>

#include "tests/game/SaveTestSupport.h"

namespace {

using savetest::SaveFixture;

// Feeds hand-made stage results to a quest manager and checks what comes out: the best score and
// running totals in memory, the stored "quest" text, and the boards and achievements of the
// desktop game center. Attempt builds the input, while Unlocked and Best read the game center
// back. The tests that use gm_ call StartUp first, since the fixture creates the manager there.
// The last test works on a manager of its own and looks only at its values in memory.
class QuestManagerTest : public SaveFixture {
protected:
    static StageResultInfo Attempt(int stage, int score, int gems = 0, int mines = 0, int booms = 0) {
        StageResultInfo r;
        r.stage_ = stage;
        r.score_ = score;
        r.findGem_ = gems;
        r.findMine_ = mines;
        r.explodeMine_ = booms;
        return r;
    }
    // Gives false both for a locked achievement and for one the client does not know, so a false
    // result does not tell the two apart.
    static bool Unlocked(const std::string& name) {
        const auto a = DesktopGameCenter()->GetAchievement(name);
        return a && a->unlocked;
    }
    static std::optional<std::int64_t> Best(const std::string& board) { return DesktopGameCenter()->BestScore(board); }
};

TEST_F(QuestManagerTest, AFirstAttemptWithScoreZeroSubmitsZeroAndUnlocksTheZeroQuest) {
    StartUp();
    // DesktopGameCenter() is a dynamic_cast and gives null for another kind of client. Best and
    // Unlocked dereference it unchecked, so the test stops here first.
    ASSERT_NE(DesktopGameCenter(), nullptr);
    gm_->QuestMng().QuestClearCheckByStageResult(Attempt(1, 0));
    // An empty optional never equals 0, so this passes only if a score of zero was really
    // submitted.
    EXPECT_EQ(Best(GameManager::ConstDefine().GameCenterScoreRankGoogle), 0);
    EXPECT_EQ(Best(GameManager::ConstDefine().GameCenterStageRankGoogle), 1);
    EXPECT_TRUE(Unlocked("achv_score_0"));
    EXPECT_FALSE(Unlocked("achv_clear_2"));
}

TEST_F(QuestManagerTest, TwoAttemptsKeepTheBestScoreAndAddTheTotals) {
    StartUp();
    gm_->QuestMng().QuestClearCheckByStageResult(Attempt(1, 50, 3, 1, 0));
    gm_->QuestMng().QuestClearCheckByStageResult(Attempt(1, 30, 2, 1, 1));
    // The second score, 30, is below 50 and leaves the best alone, yet still adds to the total: 50
    // + 30 = 80. Gems add up the same way, 3 + 2 = 5.
    EXPECT_EQ(gm_->QuestMng().HighScore(), 50);
    const auto& acc = gm_->QuestMng().Accumulate();
    EXPECT_EQ(acc.score_, 80);
    EXPECT_EQ(acc.findGem_, 5);
    EXPECT_EQ(acc.findMine_, 2);
    EXPECT_EQ(acc.explodeMine_, 1);
    // The whole text is compared, so renaming or reordering the saved members breaks this check.
    EXPECT_EQ(Stored("quest"),
              R"({"highscore":50,"accumscore":80,"accumfindgem":5,"accumfindmine":2,"accumexplodemine":1})");
    EXPECT_EQ(Best(GameManager::ConstDefine().GameCenterScoreRankGoogle), 50);
    // Totals reached over both attempts unlock their quests.
    EXPECT_TRUE(Unlocked("achv_total_80"));
    EXPECT_TRUE(Unlocked("achv_gems_5"));
    EXPECT_TRUE(Unlocked("achv_mines_2"));
}

TEST_F(QuestManagerTest, OnlyAchievementRowsWithAnIdAreUnlocked) {
    StartUp();
    gm_->QuestMng().QuestClearCheckByStageResult(Attempt(5, 70));
    // One attempt at stage 5 unlocks this one as well as achv_clear_5: a single result can reach
    // several thresholds at once.
    EXPECT_TRUE(Unlocked("achv_clear_2"));
    EXPECT_TRUE(Unlocked("achv_clear_5"));
    EXPECT_FALSE(Unlocked("achv_clear_3_off"));  // not an achievement
    EXPECT_TRUE(Unlocked("achv_score_60"));
    // The 40-point row has no id: nothing else was unlocked.
    std::vector<std::string> names;
    for (const auto& a : DesktopGameCenter()->Achievements())
        if (a.unlocked)
            names.push_back(a.name);
    // Comparing the full list catches any extra unlock. The comparison depends on order, so the
    // client must list the names in this order.
    EXPECT_EQ(names, (std::vector<std::string>{"achv_clear_2", "achv_clear_5", "achv_score_0", "achv_score_60"}));
}

TEST_F(QuestManagerTest, TheStageBoardGetsTheHigherOfStageAndLevel) {
    StartUp();
    gm_->Player().SetLevel(8);
    gm_->QuestMng().QuestClearCheckByStageResult(Attempt(3, 10));
    // The level, 8, beats stage 3. In the next attempt stage 11 beats the level, so the board
    // moves to 11.
    EXPECT_EQ(Best(GameManager::ConstDefine().GameCenterStageRankGoogle), 8);
    gm_->QuestMng().QuestClearCheckByStageResult(Attempt(11, 10));
    EXPECT_EQ(Best(GameManager::ConstDefine().GameCenterStageRankGoogle), 11);
}

TEST_F(QuestManagerTest, ATypeWithoutAGroupIsSkipped) {
    StartUp();
    // The fixture table has no exploded-mine quests.
    gm_->QuestMng().QuestClearCheckByStageResult(Attempt(1, 0, 0, 0, 500));
    gm_->QuestMng().CheckQuestClear(QuestType::QT_TurnHighScore, 1000000);
    EXPECT_EQ(gm_->QuestMng().Accumulate().explodeMine_, 500);
    std::vector<std::string> names;
    // Unlike the test above, this does not filter on unlocked, so even a locked entry in the
    // client's list would fail the comparison.
    for (const auto& a : DesktopGameCenter()->Achievements())
        names.push_back(a.name);
    EXPECT_EQ(names, (std::vector<std::string>{"achv_score_0"}));
}

TEST_F(QuestManagerTest, FromDictionaryTakesPresentMembersAndClearResetsTheTotals) {
    QuestManager q;
    q.QuestClearCheckByStageResult(Attempt(1, 40, 2));
    // The number replaces the total of 40 with 7. The gem member is text, not a number, so the
    // total of 2 stays, and the absent best score stays at 40.
    const auto dic = nlohmann::ordered_json::parse(R"({"accumscore":7,"accumfindgem":"x"})");
    q.FromDictionary(&dic);
    EXPECT_EQ(q.HighScore(), 40);
    EXPECT_EQ(q.Accumulate().score_, 7);
    EXPECT_EQ(q.Accumulate().findGem_, 2);
    q.Accumulate().Clear();
    EXPECT_EQ(q.Accumulate().score_, 0);
    EXPECT_EQ(q.Accumulate().findGem_, 0);
    EXPECT_EQ(q.HighScore(), 40);
}

}  // namespace
