// The quests ("QuestTbl"), one group per quest type.
#pragma once
#include <string_view>
#include <vector>

#include "tables/ITableLoader.h"
#include "tables/QuestTypeGroup.h"

class QuestTable : public ITableLoader {
public:
    bool LoadFromCsvReader(CsvReader& cr, std::string_view filename) override;

    const QuestTypeGroup* GetQuestGroup(QuestType questTypeId) const;
    const std::vector<QuestTypeGroup>& QuestGroupList() const { return questGroupList_; }

private:
    std::vector<QuestTypeGroup> questGroupList_;  // order of each type's first row
};
