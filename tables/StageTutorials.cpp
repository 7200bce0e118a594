/*
 * Gives access to the steps of one stage by position and adds up the items they need.
 */
#include "tables/StageTutorials.h"

#include <algorithm>

const TutorialData* StageTutorials::GetTutorialDataByIndex(int index) const {
    return (index >= 0 && index < Count()) ? &tutorialDataList_[index] : nullptr;
}

std::vector<ItemData> StageTutorials::GetRequireItemList() const {
    std::vector<ItemData> items;
    for (const TutorialData& td : tutorialDataList_) {
        if (td.itemId_ == ItemID::Item_ID_None)
            continue;
        // A linear search keeps the order of first use: steps with check, hline, check give check
        // 2, hline 1.
        const auto it = std::ranges::find(items, td.itemId_, &ItemData::itemId_);
        if (it == items.end())
            items.push_back({td.itemId_, 1});
        else
            ++it->count_;
    }
    return items;
}
