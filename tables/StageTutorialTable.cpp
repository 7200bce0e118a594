/*
 * Builds the tutorial steps of each stage from table rows. Each row becomes one TutorialData,
 * whose cells decide the highlight, the cells to open and the event that leads to the next step;
 * the load then numbers it and moves it into the group of its stage. Item words need the
 * dictionaries of StringToIdManager to be filled beforehand. Loading appends to the groups already
 * present.
 */
#include "tables/StageTutorialTable.h"

#include "tables/CsvReader.h"
#include "tables/StringToIdManager.h"

namespace {

using HighLightType = TutorialData::HighLightType;
using MaskType = TutorialData::HighLightMaskType;
using NextStepEvent = TutorialData::NextStepEvent;

// Letter case matters here: "all" is not "All" and is read as a size.
void ReadHighLight(const std::string& cell, TutorialData& td) {
    if (cell.empty() || cell == "None") {
        td.highLightType_ = HighLightType::HL_None;
        CsvReader::FillZero(td.highLightSize_);
    } else if (cell == "All") {
        td.highLightType_ = HighLightType::HL_All;
        CsvReader::FillZero(td.highLightSize_);
    } else {
        // ToFloatN fills the size that the next line tests, so the order matters. One non-zero
        // side is enough for a quad; a size of zero on both sides counts as no highlight.
        const bool read = CsvReader::ToFloatN(cell, td.highLightSize_);
        const bool sized = td.highLightSize_.x != 0 || td.highLightSize_.y != 0;
        td.highLightType_ = (read && sized) ? HighLightType::HL_Quad : HighLightType::HL_None;
    }
}

MaskType ReadMask(const std::string& cell) {
    if (cell == "Circle")
        return MaskType::HLMT_Circle;
    if (cell == "Quad")
        return MaskType::HLMT_Quad;
    return MaskType::HLMT_None;
}

TutorialData ReadStep(const CsvReader& cr) {
    TutorialData td;
    if (!CsvReader::ToFloatN(cr.Cell("FocusPos"), td.focusPos_))
        CsvReader::FillZero(td.focusPos_);
    ReadHighLight(cr.Cell("HighLightSize"), td);
    td.roundMask_ = ReadMask(cr.Cell("RoundMask"));
    // The event is set up to three times in rising priority: open cells, then an item, then the
    // next button. A row with both OpenCell and TutorialItem therefore waits for the item, yet
    // keeps its list of open cells.
    if (StageTutorialTable::GetOpenCells(cr.Cell("OpenCell"), td.openCells_))
        td.nextStepEvent_ = NextStepEvent::NSE_AutoOpenCell;
    // Without a readable cell to click, the step gets -1, -1, which lies outside a board counted
    // from 0, and the touch hint is hidden.
    if (!CsvReader::ToIntN(cr.Cell("ClickCell"), td.clickCell_)) {
        td.clickCell_ = {-1, -1};
        td.hideTouchHere_ = true;
    }
    td.identical_ = CsvReader::ToBoolean(cr.Cell("IdenticalCellClick"));
    td.showSubMarker_ = CsvReader::ToFloatN(cr.Cell("SubMarker"), td.subMarker_);
    td.itemId_ = StringToIdManager::Instance().ConvStringToItemID(cr.Cell("TutorialItem"));
    if (td.itemId_ != ItemID::Item_ID_None)
        td.nextStepEvent_ = NextStepEvent::NSE_UseItem;
    td.nextButton_ = CsvReader::ToBoolean(cr.Cell("NextButton"));
    if (td.nextButton_)
        td.nextStepEvent_ = NextStepEvent::NSE_NextButton;  // a later rule wins
    td.text_ = cr.Cell("Text");
    return td;
}

}  // namespace

bool StageTutorialTable::LoadFromCsvReader(CsvReader& cr, std::string_view filename) {
    if (cr.Count() == 0)
        return false;
    int stepCounter = 0;  // runs over the whole table: a step's id is its place among all steps
    // Points into tutorialList_, whose growth can move the groups. That does no harm here because
    // the only growth, emplace_back, assigns the pointer anew in the same statement.
    StageTutorials* group = nullptr;  // the group of the previously stored step
    cr.Front();
    do {
        const int stage = CsvReader::ToInt32(cr.Cell("Stage"));
        if (stage == 0)
            continue;
        TutorialData td = ReadStep(cr);
        td.tutorialId_ = stepCounter;
        if (stage < 0)
            continue;  // read, then dropped without counting
        // Rows of one stage need not be adjacent. For stages 5, 5, 6, 5 the last row finds the
        // first group again, and stage 5 holds the steps with ids 0, 1 and 3. The search is
        // skipped while the stage stays the same.
        if (!group || group->Stage() != stage) {
            group = FindFirst(tutorialList_, stage, &StageTutorials::Stage);
            if (!group)
                group = &tutorialList_.emplace_back(stage);
        }
        group->AddTutorialData(std::move(td));
        ++stepCounter;
    } while (cr.Next());
    return LogSummary(filename, stepCounter, true);
}

const StageTutorials* StageTutorialTable::GetTutorials(int stage) const {
    return FindFirst(tutorialList_, stage, &StageTutorials::Stage);
}

bool StageTutorialTable::GetOpenCells(std::string_view colValue, std::vector<IntTwo>& cells) {
    if (colValue.empty())
        return false;
    for (std::string_view part : CsvReader::Split(colValue, "/")) {
        IntTwo cell;
        // An unreadable part is left out on its own; the parts around it are still added.
        if (CsvReader::ToIntN(part, cell))
            cells.push_back(cell);
    }
    return true;  // any non-empty cell makes an automatic-opening step, readable or not
}
