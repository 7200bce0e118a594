// The quests of one quest type, each id at most once, in file order.
#pragma once
#include <vector>

#include "tables/QuestData.h"

class QuestTypeGroup {
public:
    explicit QuestTypeGroup(QuestType typeId) : typeId_(typeId) {}

    QuestType TypeId() const { return typeId_; }
    const std::vector<QuestData>& QuestList() const { return questList_; }
    // False, adding nothing, for another type or an id the group already holds.
    bool AddQuest(const QuestData& qd);
    // Every quest whose value is at most `resultValue`, in group order.
    std::vector<const QuestData*> GetClearQuestList(int resultValue) const;

private:
    QuestType typeId_;
    std::vector<QuestData> questList_;
};
