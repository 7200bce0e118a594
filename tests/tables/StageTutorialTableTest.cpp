// Tutorial steps: highlight, open cells, guide finger, what ends a step, and grouping by stage.
#include "tables/StageTutorialTable.h"

#include <gtest/gtest.h>

#include "TableTestSupport.h"

namespace {

using tabletest::Load;
using tabletest::LogCapture;
using HL = TutorialData::HighLightType;
using Mask = TutorialData::HighLightMaskType;
using NSE = TutorialData::NextStepEvent;

// Feeds small comma-separated tables to StageTutorialTable and checks the TutorialData it stores
// for a stage. The header below names eleven columns; a test appends its own rows, loads them
// through the shared Load helper and reads the steps back with GetTutorials and
// GetTutorialDataByIndex. Checks on one step's fields can go through Step, which hands the step
// out by value, while the tests on masks and grouping keep the table alive themselves. Where log
// lines are counted, the LogCapture must exist before the load.
constexpr const char* kHeader =
    "Stage,FocusPos,HighLightSize,RoundMask,OpenCell,ClickCell,IdenticalCellClick,SubMarker,TutorialItem,"
    "NextButton,Text\n";

// One step of stage 1 from the given cells (everything after "Stage").
TutorialData Step(const std::string& cells, LogCapture& log) {
    StageTutorialTable t;
    EXPECT_TRUE(Load(t, std::string(kHeader) + "1," + cells + "\n"));
    // Drops the lines the load wrote, so the caller's capture is empty when this returns.
    log.Clear();
    const StageTutorials* s = t.GetTutorials(1);
    // ASSERT macros need a void function, so a failure is recorded by hand and an empty step
    // returned; the caller's checks then run on defaults instead of a null pointer.
    if (!s || s->Count() != 1) {
        ADD_FAILURE() << "no step stored";
        return {};
    }
    // Returned as a copy, because the table that owns the step is destroyed on return.
    return *s->GetTutorialDataByIndex(0);
}

TEST(StageTutorialTableTest, HighlightAndMask) {
    struct Case {
        const char* size;
        const char* mask;
        HL type;
        FloatTwo wantSize;
        Mask wantMask;
        // Error lines expected besides the load's one summary line.
        std::size_t errors;
    };
    // One non-zero side is enough for a quad: "0:40" gives HL_Quad, "0:0" gives HL_None. An
    // unknown mask word such as "Star" falls back to HLMT_None without an error line, so the one
    // error in the "all" row comes from its size cell.
    const Case cases[] = {
        {"", "", HL::HL_None, {0, 0}, Mask::HLMT_None, 0},
        {"None", "Circle", HL::HL_None, {0, 0}, Mask::HLMT_Circle, 0},
        {"All", "Quad", HL::HL_All, {0, 0}, Mask::HLMT_Quad, 0},
        {"all", "quad", HL::HL_None, {0, 0}, Mask::HLMT_None, 1},  // letter case matters
        {"300:120", "Star", HL::HL_Quad, {300, 120}, Mask::HLMT_None, 0},
        {"0:0", "", HL::HL_None, {0, 0}, Mask::HLMT_None, 0},
        {"0:40", "", HL::HL_Quad, {0, 40}, Mask::HLMT_None, 0},
        {"50", "", HL::HL_None, {50, 0}, Mask::HLMT_None, 0},  // one number: silently no pair
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.size) + " / " + c.mask);
        LogCapture log;
        StageTutorialTable t;
        ASSERT_TRUE(Load(t, std::string(kHeader) + "1,," + c.size + "," + c.mask + "\n"));
        const TutorialData& td = *t.GetTutorials(1)->GetTutorialDataByIndex(0);
        EXPECT_EQ(td.highLightType_, c.type);
        EXPECT_EQ(td.highLightSize_, c.wantSize);
        EXPECT_EQ(td.roundMask_, c.wantMask);
        EXPECT_EQ(log.Lines().size(), c.errors + 1);  // and the summary
    }
}

// The rows pin an order of precedence: next button, then item, then open cells, then a cell click.
// In "an item" the OpenCell text 2:3 is still stored although the event is NSE_UseItem. Any text
// in OpenCell selects NSE_AutoOpenCell, even "here", which yields no cells.
TEST(StageTutorialTableTest, WhatEndsAStep) {
    struct Case {
        const char* name;
        const char* cells;  // FocusPos … Text
        NSE event;
        std::vector<IntTwo> openCells;
        ItemID item;
    };
    const Case cases[] = {
        {"a cell click by default", ",,,,2:3,true,,,,", NSE::NSE_CellClick, {}, ItemID::Item_ID_None},
        {"open cells", ",,,2:3/4:3,,,,,,", NSE::NSE_AutoOpenCell, {{2, 3}, {4, 3}}, ItemID::Item_ID_None},
        {"open cell word without pairs", ",,,here,,,,,,", NSE::NSE_AutoOpenCell, {}, ItemID::Item_ID_None},
        {"open cells with an empty part", ",,,1:1//2:2,,,,,,", NSE::NSE_AutoOpenCell, {{1, 1}, {2, 2}},
         ItemID::Item_ID_None},
        {"an item", ",,,2:3,,,,MineScope,,", NSE::NSE_UseItem, {{2, 3}}, ItemID::Item_ID_Minescope},
        {"a next button wins over an item", ",,,,,,,check,TRUE,", NSE::NSE_NextButton, {}, ItemID::Item_ID_Check},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const TutorialData td = Step(c.cells, log);
        EXPECT_EQ(td.nextStepEvent_, c.event);
        EXPECT_EQ(td.openCells_, c.openCells);
        EXPECT_EQ(td.itemId_, c.item);
    }
}

TEST(StageTutorialTableTest, FingerMarkersAndCaption) {
    LogCapture log;
    // Both coordinates are values a float holds exactly, so they can be compared without a
    // tolerance.
    TutorialData td = Step("10.5:-20,All,,,2:3,true,5:6,,,tut.1.a", log);
    EXPECT_EQ(td.focusPos_, (FloatTwo{10.5f, -20}));
    EXPECT_EQ(td.clickCell_, (IntTwo{2, 3}));
    EXPECT_FALSE(td.hideTouchHere_);
    EXPECT_TRUE(td.identical_);
    EXPECT_TRUE(td.showSubMarker_);
    EXPECT_EQ(td.subMarker_, (FloatTwo{5, 6}));
    EXPECT_EQ(td.text_, "tut.1.a");

    td = Step("x:1,All,,,,,7,,,", log);
    EXPECT_EQ(td.focusPos_, (FloatTwo{0, 0}));  // unreadable: back to zero
    // An empty ClickCell gives (-1, -1) rather than (0, 0), and hideTouchHere_ turns true with it.
    EXPECT_EQ(td.clickCell_, (IntTwo{-1, -1}));
    EXPECT_TRUE(td.hideTouchHere_);
    EXPECT_FALSE(td.identical_);
    EXPECT_FALSE(td.showSubMarker_);  // a single number
    EXPECT_EQ(td.text_, "");
}

// Six rows go in and four are stored: stages 0 and -1 are left out without an error line.
TEST(StageTutorialTableTest, GroupsStepsAndCountsOverTheWholeTable) {
    StageTutorialTable t;
    LogCapture log;
    ASSERT_TRUE(Load(t,
                     std::string(kHeader) +
                         "1,,,,,,,,check,,a\n"
                         "1,,,,,,,,hline,,b\n"
                         "0,,,,,,,,,,skipped\n"
                         "2,,,,,,,,,,c\n"
                         "-1,,,,,,,,,,dropped\n"
                         "1,,,,,,,,CHECK,,d\n",
                     "StageTutorialTbl"));
    ASSERT_EQ(t.TutorialList().size(), 2u);
    const StageTutorials* one = t.GetTutorials(1);
    ASSERT_NE(one, nullptr);
    ASSERT_EQ(one->Count(), 3);
    EXPECT_EQ(one->GetTutorialDataByIndex(2)->text_, "d");  // joins the first group, after its steps
    EXPECT_EQ(one->GetTutorialDataByIndex(2)->tutorialId_, 3);
    EXPECT_EQ(one->GetTutorialDataByIndex(3), nullptr);
    EXPECT_EQ(one->GetTutorialDataByIndex(-1), nullptr);
    const StageTutorials* two = t.GetTutorials(2);
    ASSERT_NE(two, nullptr);
    // The id is the number of steps stored before this one in the whole table, not within its
    // stage. Row c follows a and b, so it gets 2; row d follows a, b and c, so it gets 3 although
    // its index in stage 1 is 2.
    EXPECT_EQ(two->GetTutorialDataByIndex(0)->tutorialId_, 2);  // follows stage 1's last stored step
    EXPECT_EQ(t.GetTutorials(-1), nullptr);
    // Words match in any letter case here, so "check" and "CHECK" add up to 2. A step without an
    // item adds no entry, which is why stage 2's list is empty.
    EXPECT_EQ(one->GetRequireItemList(),
              (std::vector<ItemData>{{ItemID::Item_ID_Check, 2}, {ItemID::Item_ID_HLineOpener, 1}}));
    EXPECT_TRUE(two->GetRequireItemList().empty());
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{LogCapture::Line("Impt", "file:StageTutorialTbl, lines:4, success")});
}

TEST(StageTutorialTableTest, OpenCellsOfACell) {
    LogCapture log;
    // Starts with one cell so that a call clearing the list, instead of appending to it, would
    // show.
    std::vector<IntTwo> cells{{9, 9}};
    EXPECT_FALSE(StageTutorialTable::GetOpenCells("", cells));
    EXPECT_TRUE(StageTutorialTable::GetOpenCells("1:2/3:x/5", cells));  // appends what it can read
    EXPECT_EQ(cells, (std::vector<IntTwo>{{9, 9}, {1, 2}}));
    EXPECT_EQ(log.Lines().size(), 1u);  // "3:x" is malformed; "5" is merely no pair
}

}  // namespace
