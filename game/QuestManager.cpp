/*
 * Carries a stage result into the high score, the running totals, the leaderboards and the
 * achievements. QuestClearCheckByStageResult drives it: it updates the values, saves them, then
 * checks each quest type against either this stage's value or the total. The quest table decides
 * which quests a value clears, and those marked as achievements go to the game center. The same
 * dictionary form serves the local save and the cloud.
 */
#include "game/QuestManager.h"

#include <algorithm>

#include "game/GameManager.h"
#include "game/KeyString.h"
#include "game/LoadSave.h"
#include "game/SaveJson.h"
#include "services/api/GameCenter.h"
#include "util/UtilityFunctions.h"

using larkspur::fennel::api::GameCenter;

// The totals grow over the whole life of a save, so they are added with clamping instead of a
// plain sum that could overflow an int.
void QuestManager::AccumulateData::AccumulateValuesByStageResult(const StageResultInfo& sri) {
    score_ = UtilityFunctions::AddClamped(score_, sri.score_);
    findGem_ = UtilityFunctions::AddClamped(findGem_, sri.findGem_);
    findMine_ = UtilityFunctions::AddClamped(findMine_, sri.findMine_);
    explodeMine_ = UtilityFunctions::AddClamped(explodeMine_, sri.explodeMine_);
}

// Assigning a fresh object also resets fields added later.
void QuestManager::AccumulateData::Clear() { *this = AccumulateData{}; }

void QuestManager::Clear() {
    highScore_ = 0;
    accumulateData_.Clear();
}

void QuestManager::QuestClearCheckByStageResult(const StageResultInfo& sri) {
    // Raised before it is submitted, so the leaderboard gets the best score so far: with 900 on
    // record, a stage of 700 still submits 900.
    if (sri.score_ > highScore_)
        highScore_ = sri.score_;
    const _ConstDefine& cd = GameManager::ConstDefine();
    GameCenter::SubmitScore(cd.GameCenterScoreRankGoogle, highScore_);
    // The level is read before the result screen raises it for this clear.
    GameManager* gm = GameManager::Instance();
    // Without a game manager the level counts as 1, and the stage just played decides.
    const int level = gm ? gm->Player().Level() : 1;
    // Replaying an early stage must not submit a lower rank: stage 3 at level 12 submits 12.
    GameCenter::SubmitScore(cd.GameCenterStageRankGoogle, std::max(sri.stage_, level));
    // The totals must include this stage before they are saved and before the accumulate checks
    // below read them.
    accumulateData_.AccumulateValuesByStageResult(sri);
    SaveQuestData();
    CheckQuestClear(QuestType::QT_StageClear, sri.stage_);
    // Compares this stage's own score, not the stored record.
    CheckQuestClear(QuestType::QT_StageHighScore, sri.score_);
    CheckQuestClear(QuestType::QT_AccumulateScore, accumulateData_.score_);
    CheckQuestClear(QuestType::QT_AccumulateFindGem, accumulateData_.findGem_);
    CheckQuestClear(QuestType::QT_AccumulateFindMine, accumulateData_.findMine_);
    CheckQuestClear(QuestType::QT_AccumulateExplodeMine, accumulateData_.explodeMine_);
}

// Does nothing without a manager or when the table has no group for the type. Nothing here records
// which quests were already reported.
void QuestManager::CheckQuestClear(QuestType questType, int resultValue) {
    GameManager* gm = GameManager::Instance();
    if (!gm)
        return;
    const QuestTypeGroup* group = gm->QuestTbl().GetQuestGroup(questType);
    if (!group)
        return;
    for (const QuestData* qd : group->GetClearQuestList(resultValue))
        if (qd->achieve_)
            CheckAchieve(*qd);
}

void QuestManager::CheckAchieve(const QuestData& qd) {
    // A quest without an id has nothing to unlock.
    if (!qd.google_.empty())
        GameCenter::AchievementUnlock(qd.google_);
}

nlohmann::ordered_json QuestManager::ToDictionary() const {
    nlohmann::ordered_json dic = nlohmann::ordered_json::object();
    dic[KeyString::LS::HighScore] = highScore_;
    dic[KeyString::LS::AccumScore] = accumulateData_.score_;
    dic[KeyString::LS::AccumFindGem] = accumulateData_.findGem_;
    dic[KeyString::LS::AccumFindMine] = accumulateData_.findMine_;
    dic[KeyString::LS::AccumExplodeMine] = accumulateData_.explodeMine_;
    return dic;
}

// Works like the profile's reader: a null or non-object input changes nothing, and absent members
// keep their current values. The lower bound 0 applies to each number, as scores and counts are
// not negative.
void QuestManager::FromDictionary(const nlohmann::ordered_json* dic) {
    if (!dic || !dic->is_object())
        return;
    constexpr std::string_view where = "QuestManager.FromDictionary()";
    using LS = KeyString::LS;
    SaveJson::WarnUnknown(*dic, {LS::HighScore, LS::AccumScore, LS::AccumFindGem, LS::AccumFindMine, LS::AccumExplodeMine},
                          where);
    SaveJson::TakeInt(*dic, KeyString::LS::HighScore, highScore_, where, 0);
    SaveJson::TakeInt(*dic, KeyString::LS::AccumScore, accumulateData_.score_, where, 0);
    SaveJson::TakeInt(*dic, KeyString::LS::AccumFindGem, accumulateData_.findGem_, where, 0);
    SaveJson::TakeInt(*dic, KeyString::LS::AccumFindMine, accumulateData_.findMine_, where, 0);
    SaveJson::TakeInt(*dic, KeyString::LS::AccumExplodeMine, accumulateData_.explodeMine_, where, 0);
}

void QuestManager::SaveQuestData() const {
    // Built once, so the file and the cloud get the same snapshot.
    const nlohmann::ordered_json dic = ToDictionary();
    LoadSave::SavePartDataToLocalFile(KeyString::LS::Quest, dic);
    LoadSave::SaveToICloud(KeyString::IC::Quest, dic);
}
