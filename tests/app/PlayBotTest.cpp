// The bot's choice on small boards as a player sees them ("#" closed, "F" marked, "M" monster,
// "." empty slot, numbers open hints; rows from the top).
#include <gtest/gtest.h>

#include "app/cli/play/BotView.h"
#include "app/cli/play/PlayBot.h"

namespace {

using cli::BotView;
using cli::PlayBot;

BotView View(std::string_view picture, int minesWanted = 0) {
    std::string error;
    auto v = BotView::FromText(picture, error);
    EXPECT_TRUE(v) << error;
    BotView view = v ? *v : BotView{};
    view.minesWanted = minesWanted;
    return view;
}

TEST(PlayBotTest, ChoosesBySafetyThenGemsThenReadingOrder) {
    struct Case {
        const char* name;
        const char* picture;
        int minesWanted;
        int x, y;
        double risk, gem;
    };
    const Case cases[] = {
        // A positive hint clears every cell around it; the first in reading order wins a tie.
        {"positive hint", "# # #\n# 1 #\n# # #", 0, 0, 2, 0, 1.0 / 8},
        // Two closed cells around a 2: both gems, before the 1's one in five.
        {"sure gems", "# # . #\n2 . 1 #\n. . # #", 0, 0, 2, 0, 1},
        // A monster stands on the first of them: the other one.
        {"a monster on a sure gem", "M # . #\n2 . 1 #\n. . # #", 0, 1, 2, 0, 1},
        // The only cell the hints prove safe, a sure gem, is under a monster: the least risky of
        // the others, the one no hint speaks for.
        {"a monster on the safe cell", "M . # # #\n1 . -1 . .", 0, 4, 1, PlayBot::kUnknownMineRisk, 0},
        // The 1 clears two of the -1's cells, so the third is its mine: avoided...
        {"proven mine avoided", "# # # #\n-1 # 1 #", 0, 1, 1, 0, 0.2},
        // ... unless the mine goal wants it.
        {"proven mine wanted", "# # # #\n-1 # 1 #", 1, 0, 1, 1, 0},
        // Two mines among eight (0.25) is worse than a cell no hint speaks for.
        {"far from danger", "# # # #\n# -2 # #\n# # # #", 0, 3, 2, PlayBot::kUnknownMineRisk, 0},
        // One mine among eight is better than that.
        {"least risk", "# # # #\n# -1 # #\n# # # #", 0, 0, 2, 1.0 / 8, 0},
        // Only a proven mine is left to press: press it rather than stall.
        {"only a mine", "# -1", 0, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto choice = PlayBot::Choose(View(c.picture, c.minesWanted));
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->x, c.x);
        EXPECT_EQ(choice->y, c.y);
        EXPECT_DOUBLE_EQ(choice->mineRisk, c.risk);
        EXPECT_DOUBLE_EQ(choice->gemChance, c.gem);
    }
}

TEST(PlayBotTest, WithTheFlagAndTheSwitchWantedMinesAreMarkedThenSetOff) {
    using Move = PlayBot::Move;
    const std::vector<ItemID> both{ItemID::Item_ID_Check, ItemID::Item_ID_Explode};
    struct Case {
        const char* name;
        const char* picture;
        int minesWanted;
        std::vector<ItemID> bar;
        std::vector<IntTwo> refused;
        bool switchRefused;
        Move move;
        int x, y;  // for a cell move
    };
    // The 1 clears four cells around it, so (0, 1) is the -1's mine.
    const char* mine = "# # # #\n-1 # 1 #";
    const char* marked = "F # # #\n-1 # 1 #";
    const Case cases[] = {
        {"mark the wanted mine", mine, 1, both, {}, false, Move::Flag, 0, 1},
        {"then the switch", marked, 1, both, {}, false, Move::Switch, 0, 0},
        // Nothing more to prove: what is marked goes off now.
        {"the switch with fewer than wanted", marked, 2, both, {}, false, Move::Switch, 0, 0},
        // The switch did nothing: a safe cell, never the marked one.
        {"switch refused", marked, 1, both, {}, true, Move::Press, 1, 1},
        {"mark refused", mine, 1, both, {{0, 1}}, false, Move::Press, 1, 1},
        // Without the switch a mark gains nothing: the mine is stepped on.
        {"flag only", mine, 1, {ItemID::Item_ID_Check}, {}, false, Move::Press, 0, 1},
        {"switch only", mine, 1, {ItemID::Item_ID_Explode}, {}, false, Move::Press, 0, 1},
        // No mine wanted: the mine is left alone, and so is a marked one.
        {"no mine wanted", mine, 0, both, {}, false, Move::Press, 1, 1},
        {"no mine wanted, one marked", marked, 0, both, {}, false, Move::Press, 1, 1},
        // Enough marked for the goal: no more marks, the switch.
        {"enough marked", "F # # F\n-1 # -1 #", 1, both, {}, false, Move::Switch, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BotView view = View(c.picture, c.minesWanted);
        view.barItems = c.bar;
        const auto choice = PlayBot::Choose(view, c.refused, c.switchRefused);
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->move, c.move);
        if (c.move == Move::Switch)
            continue;
        EXPECT_EQ(choice->x, c.x);
        EXPECT_EQ(choice->y, c.y);
    }
}

TEST(PlayBotTest, TheMineTappingStylePressesEveryProvenMineFirstAndNeverMarks) {
    using Move = PlayBot::Move;
    const std::vector<ItemID> both{ItemID::Item_ID_Check, ItemID::Item_ID_Explode};
    struct Case {
        const char* name;
        const char* picture;
        int minesWanted;
        std::vector<ItemID> bar;
        Move move;
        int x, y;
    };
    // (0, 1) is the -1's mine, and the 1 clears (1, 1) beside it, a safe cell.
    const char* mine = "# # # #\n-1 # 1 #";
    const Case cases[] = {
        {"no mine wanted", mine, 0, {}, Move::Press, 0, 1},
        // The careful bot would mark it and press the switch.
        {"flag and switch in the bar", mine, 1, both, Move::Press, 0, 1},
        // A marked mine is not pressed; with nothing proven the safest cell as ever.
        {"its mine marked", "F # # #\n-1 # 1 #", 0, both, Move::Press, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BotView view = View(c.picture, c.minesWanted);
        view.barItems = c.bar;
        const auto choice = PlayBot::Choose(view, {}, false, PlayBot::Style::TapMines);
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->move, c.move);
        EXPECT_EQ(choice->x, c.x);
        EXPECT_EQ(choice->y, c.y);
    }
}

TEST(PlayBotTest, MarksMonstersEmptySlotsAndRefusedCellsAreNeverPressed) {
    const BotView view = View("F M .\n# 2 #");
    // The 2's closed cells are the marked one, the monster's and (0,0), (2,0).
    const auto first = PlayBot::Choose(view);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->x, 0);
    EXPECT_EQ(first->y, 0);
    const auto second = PlayBot::Choose(view, {{0, 0}});
    ASSERT_TRUE(second);
    EXPECT_EQ(second->x, 2);
    EXPECT_EQ(second->y, 0);
    EXPECT_FALSE(PlayBot::Choose(view, {{0, 0}, {2, 0}}));
    EXPECT_FALSE(PlayBot::Choose(View("1 .\n. F")));
}

TEST(PlayBotTest, ATutorialStepIsDoneAsItAsks) {
    using Move = PlayBot::Move;
    using Event = TutorialData::NextStepEvent;
    constexpr ItemID kNone = ItemID::Item_ID_None;
    constexpr ItemID kCheck = ItemID::Item_ID_Check;
    constexpr IntTwo kNowhere{-1, -1};
    struct Case {
        const char* name;
        const char* picture;
        BotView::Guide guide;
        ItemID selected;
        std::vector<IntTwo> refused;
        std::optional<Move> move;  // none: nothing to do at all
        IntTwo cell;               // for Press
        ItemID pressed;            // for Item
    };
    // The 1 clears four cells around it, so (0, 1) is the -1's mine; (1, 1) is the first safe cell.
    const char* mine = "# # # #\n-1 # 1 #";
    const Case cases[] = {
        // The finger is followed even onto the proven mine, and with the flag selected (it marks).
        {"the finger on a mine", mine, {Event::NSE_CellClick, {0, 1}, kNone, false, true}, kNone, {}, Move::Press,
         {0, 1}, kNone},
        {"the finger with the flag", mine, {Event::NSE_CellClick, {3, 0}, kNone, false, true}, kCheck, {}, Move::Press,
         {3, 0}, kNone},
        // The board refused the finger's cell in this wait: the step cannot end, so it is skipped.
        {"the finger's cell refused", mine, {Event::NSE_CellClick, {0, 1}, kNone, false, true}, kNone, {{0, 1}},
         Move::Skip, {}, kNone},
        // A click step without a finger takes any cell: the bot's own choice.
        {"no finger", mine, {Event::NSE_CellClick, kNowhere, kNone, false, true}, kNone, {}, Move::Press, {1, 1},
         kNone},
        {"the item it asks for", mine, {Event::NSE_UseItem, kNowhere, kCheck, false, true}, kNone, {}, Move::Item, {},
         kCheck},
        {"an item the bar lacks", mine, {Event::NSE_UseItem, kNowhere, ItemID::Item_ID_Minescope, false, true}, kNone,
         {}, Move::Skip, {}, kNone},
        {"the next button", mine, {Event::NSE_NextButton, kNowhere, kNone, true, true}, kNone, {}, Move::Next, {},
         kNone},
        // The finger can point at a cell while the step waits for its next button.
        {"next, with a finger", mine, {Event::NSE_NextButton, {2, 0}, kNone, true, true}, kNone, {}, Move::Next, {},
         kNone},
        {"its next button not shown", mine, {Event::NSE_NextButton, kNowhere, kNone, false, true}, kNone, {},
         Move::Wait, {}, kNone},
        {"cells open by themselves", mine, {Event::NSE_AutoOpenCell, {2, 0}, kNone, false, true}, kNone, {}, Move::Wait,
         {}, kNone},
        // A step that takes any input, with nothing left to press on the board.
        {"nothing to press", "1 .\n. F", {Event::NSE_All, kNowhere, kNone, false, true}, kNone, {}, Move::Skip, {},
         kNone},
        {"nothing to press, no skip", "1 .\n. F", {Event::NSE_All, kNowhere, kNone, false, false}, kNone, {},
         std::nullopt, {}, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BotView view = View(c.picture);
        view.barItems = {ItemID::Item_ID_Check, ItemID::Item_ID_Explode};
        view.selected = c.selected;
        view.guide = c.guide;
        const auto choice = PlayBot::Choose(view, c.refused);
        ASSERT_EQ(choice.has_value(), c.move.has_value());
        if (!choice)
            continue;
        EXPECT_EQ(choice->move, *c.move);
        if (c.move == Move::Press) {
            EXPECT_EQ(choice->x, c.cell.x);
            EXPECT_EQ(choice->y, c.cell.y);
        }
        EXPECT_EQ(choice->item, c.pressed);
    }
}

TEST(PlayBotTest, ASelectedItemIsPutBackBeforeTheBoardIsPressed) {
    // Left selected after a tutorial, the flag would mark every cell pressed.
    BotView view = View("# # # #\n-1 # 1 #");
    view.barItems = {ItemID::Item_ID_Check, ItemID::Item_ID_Explode};
    view.selected = ItemID::Item_ID_Check;
    const auto choice = PlayBot::Choose(view);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->move, PlayBot::Move::Item);
    EXPECT_EQ(choice->item, ItemID::Item_ID_Check);
    view.selected = ItemID::Item_ID_None;
    EXPECT_EQ(PlayBot::Choose(view)->move, PlayBot::Move::Press);
}

TEST(PlayBotTest, APictureWithRowsOfOtherWidthsIsRefused) {
    std::string error;
    EXPECT_FALSE(BotView::FromText("# #\n#", error));
    EXPECT_EQ(error, "row 2 has another width");
    EXPECT_FALSE(BotView::FromText("# 9", error));
    EXPECT_EQ(error, "'9' is no slot");
}

}  // namespace
