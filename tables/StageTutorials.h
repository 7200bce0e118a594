// The tutorial steps of one stage, in file order.
#pragma once
#include <vector>

#include "tables/ItemData.h"
#include "tables/TutorialData.h"

class StageTutorials {
public:
    explicit StageTutorials(int stage) : stage_(stage) {}

    int Stage() const { return stage_; }
    int Count() const { return static_cast<int>(tutorialDataList_.size()); }
    void AddTutorialData(TutorialData td) { tutorialDataList_.push_back(std::move(td)); }
    // None when `index` is negative or not below Count.
    const TutorialData* GetTutorialDataByIndex(int index) const;
    // Each item the steps ask for, once, in order of first use, with the number of steps.
    std::vector<ItemData> GetRequireItemList() const;
    const std::vector<TutorialData>& TutorialDataList() const { return tutorialDataList_; }

private:
    int stage_;
    std::vector<TutorialData> tutorialDataList_;
};
