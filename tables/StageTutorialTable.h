// The steps of every tutorial stage ("StageTutorialTbl"), grouped by stage.
#pragma once
#include <string_view>
#include <vector>

#include "tables/ITableLoader.h"
#include "tables/StageTutorials.h"

class StageTutorialTable : public ITableLoader {
public:
    bool LoadFromCsvReader(CsvReader& cr, std::string_view filename) override;

    // None: the stage has no tutorial.
    const StageTutorials* GetTutorials(int stage) const;
    // Appends every readable "x:y" part of a "/"-separated cell; true for any non-empty cell.
    static bool GetOpenCells(std::string_view colValue, std::vector<IntTwo>& cells);
    const std::vector<StageTutorials>& TutorialList() const { return tutorialList_; }

private:
    std::vector<StageTutorials> tutorialList_;  // order of each stage's first step
};
