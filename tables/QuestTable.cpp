/*
 * Loads quests and sorts them into groups by type. A group is created when the first row of its
 * type appears, and the group itself turns away repeated ids. Lookups then go by type and return
 * the whole group.
 */
#include "tables/QuestTable.h"

#include "tables/CsvReader.h"
#include "tables/StringToIdManager.h"

bool QuestTable::LoadFromCsvReader(CsvReader& cr, std::string_view filename) {
    if (cr.Count() == 0)
        return false;
    const StringToIdManager& ids = StringToIdManager::Instance();
    cr.Front();
    do {
        QuestData qd;
        qd.questId_ = CsvReader::ToInt32(cr.Cell("QuestId"));
        // Id 0 marks a row that is no quest; it is skipped before its type could create a group.
        if (qd.questId_ == 0)
            continue;
        qd.typeId_ = ids.ConvStringToQuestType(cr.Cell("Type"));
        qd.typeOrder_ = CsvReader::ToInt32(cr.Cell("typeOrder"));
        qd.value_ = CsvReader::ToInt32(cr.Cell("Value"));
        qd.rwType_ = ids.ConvStringToGoodsType(cr.Cell("RwType"));
        qd.idValue_ = ids.ConvStringToIdValue(qd.rwType_, cr.Cell("RwIdValue"));
        qd.count_ = CsvReader::ToInt32(cr.Cell("RwCount"));
        qd.achieve_ = CsvReader::ToBoolean(cr.Cell("Achieve"));
        qd.appearInList_ = CsvReader::ToBoolean(cr.Cell("AppearInList"));
        qd.google_ = cr.Cell("Google");
        qd.apple_ = cr.Cell("Apple");
        // The pointer is only good for this row, because adding a group may move the others in
        // memory. It is therefore looked up again each time.
        QuestTypeGroup* group = FindFirst(questGroupList_, qd.typeId_, &QuestTypeGroup::TypeId);
        if (!group)
            group = &questGroupList_.emplace_back(qd.typeId_);
        group->AddQuest(qd);  // a repeated id within a type is dropped: the first row wins
    } while (cr.Next());
    // The number logged is that of groups, not rows: five quests of two types give 2.
    return LogSummary(filename, static_cast<int>(questGroupList_.size()), true);
}

const QuestTypeGroup* QuestTable::GetQuestGroup(QuestType questTypeId) const {
    return FindFirst(questGroupList_, questTypeId, &QuestTypeGroup::TypeId);
}
