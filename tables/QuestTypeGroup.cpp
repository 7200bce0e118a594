/*
 * Keeps the quests of one type and picks those that a result has reached.
 */
#include "tables/QuestTypeGroup.h"

#include <algorithm>

bool QuestTypeGroup::AddQuest(const QuestData& qd) {
    if (qd.typeId_ != typeId_ || std::ranges::find(questList_, qd.questId_, &QuestData::questId_) != questList_.end())
        return false;
    questList_.push_back(qd);
    return true;
}

// With values 10, 20 and 30, a result of 20 gives the first two. The pointers hold until the next
// AddQuest.
std::vector<const QuestData*> QuestTypeGroup::GetClearQuestList(int resultValue) const {
    std::vector<const QuestData*> cleared;
    for (const QuestData& qd : questList_) {
        if (qd.value_ <= resultValue)
            cleared.push_back(&qd);
    }
    return cleared;
}
