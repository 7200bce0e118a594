// The play script reader: every action word, comments and blank lines, and each kind of bad line.
#include <gtest/gtest.h>

#include <thread>

#include "app/cli/play/PlayScript.h"

namespace {

using cli::PlayActionKind;
using cli::PlayScript;

TEST(PlayScriptTest, ReadsEveryActionWithItsLine) {
    std::string error;
    // The adjacent literals join into one text. It mixes a carriage return, a tab between words,
    // leading spaces and trailing comments, all of which must leave the words unchanged. The last
    // line has no newline, so giveup is found only if the parser also takes an unterminated final
    // line.
    const auto script = PlayScript::Parse(
        "# stage 1, the first gem\n"
        "\n"
        "click 2 3\r\n"
        "  hold\t0 4   # mark it\n"
        "wait 1.25\n"
        "buy\n"
        "close\n"
        "next\n"
        " skip  # the rest of it\n"
        "giveup",
        error);
    ASSERT_TRUE(script) << error;
    const auto& a = script->Actions();
    // Fatal on purpose: the indexes 0 to 7 below would read past the end of a shorter list.
    ASSERT_EQ(a.size(), 8u);
    EXPECT_EQ(a[0].kind, PlayActionKind::Click);
    EXPECT_EQ(a[0].x, 2);
    EXPECT_EQ(a[0].y, 3);
    EXPECT_EQ(a[0].line, 3);
    EXPECT_EQ(a[1].kind, PlayActionKind::Hold);
    EXPECT_EQ(a[1].x, 0);
    EXPECT_EQ(a[1].y, 4);
    EXPECT_EQ(a[1].line, 4);
    EXPECT_EQ(a[2].kind, PlayActionKind::Wait);
    EXPECT_DOUBLE_EQ(a[2].seconds, 1.25);
    EXPECT_EQ(a[3].kind, PlayActionKind::Buy);
    EXPECT_EQ(a[4].kind, PlayActionKind::Close);
    EXPECT_EQ(a[5].kind, PlayActionKind::Next);
    EXPECT_EQ(a[5].line, 8);
    EXPECT_EQ(a[6].kind, PlayActionKind::Skip);
    EXPECT_EQ(a[6].line, 9);
    EXPECT_EQ(a[7].kind, PlayActionKind::GiveUp);
    EXPECT_EQ(a[7].line, 10);
}

// Both the word and its letter case are free to vary here, unlike the action word before it, which
// is matched in lower case only.
TEST(PlayScriptTest, AnItemLineTakesTheTablesItemWords) {
    struct Case {
        const char* text;
        ItemID item;
    };
    // The tables' words, in any letter case as the tables take them.
    const Case cases[] = {
        {"item check", ItemID::Item_ID_Check},
        {"item explode", ItemID::Item_ID_Explode},
        {"item minescope  # the scope", ItemID::Item_ID_Minescope},
        {"\titem hline", ItemID::Item_ID_HLineOpener},
        {"item ninecells\r", ItemID::Item_ID_OpenerInNineCells},
        {"item MineScope", ItemID::Item_ID_Minescope},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto script = PlayScript::Parse(c.text, error);
        ASSERT_TRUE(script) << error;
        // Exactly one action per text, so a trailing comment or carriage return must not add a
        // second one or become part of the item's name.
        ASSERT_EQ(script->Actions().size(), 1u);
        const cli::PlayAction& a = script->Actions()[0];
        EXPECT_EQ(a.kind, PlayActionKind::Item);
        EXPECT_EQ(a.item, c.item);
        EXPECT_EQ(a.line, 1);
    }
    // The tools read a script before they start an engine.
    std::thread([] {
        // The lambda captures nothing and runs on a new thread, so the name is looked up with no
        // set-up done on that thread. A failed ASSERT here leaves only the lambda; the test body
        // goes on after the join.
        std::string error;
        const auto script = PlayScript::Parse("item hline", error);
        ASSERT_TRUE(script) << error;
        EXPECT_EQ(script->Actions()[0].item, ItemID::Item_ID_HLineOpener);
    }).join();
    // An item line aims at no slot, so no board is too small for it.
    std::string error;
    // The click at (0, 0) is the one slot a 1 x 1 board has, so the only thing that could fail the
    // check is the item line being treated as a slot.
    const auto script = PlayScript::Parse("item hline\nclick 0 0\n", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->CheckBoard(1, 1), std::nullopt);
}

// A script without actions is a successful parse with an empty list, not an error. Lines of spaces
// count as blank, and a # directly against a word still comments it out.
TEST(PlayScriptTest, AScriptOfCommentsHasNoActions) {
    std::string error;
    const auto script = PlayScript::Parse("# nothing to do\n\n   \n#click 1 1\n", error);
    ASSERT_TRUE(script) << error;
    EXPECT_TRUE(script->Actions().empty());
}

TEST(PlayScriptTest, TheFirstBadLineIsNamedWithWhatIsWrong) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text has one fault, and the message must match in full, including the line number
    // counted from 1 over blank lines. Good lines before the fault don't save the script. A number
    // too large, such as 99999999999, gets the same message as a word, and inf is refused as
    // seconds.
    const Case cases[] = {
        {"jump 1 2", "script line 1: unknown action 'jump' (click, hold, item, wait, buy, close, giveup, next, skip)"},
        {"click 1 1\nClick 1 1",
         "script line 2: unknown action 'Click' (click, hold, item, wait, buy, close, giveup, next, skip)"},
        {"click 1", "script line 1: click needs X Y"},
        {"hold", "script line 1: hold needs X Y"},
        {"click 1 2 3", "script line 1: click takes only X Y, found '3' after them"},
        {"click a 2", "script line 1: X 'a' is not a whole number of 0 or more"},
        {"click 1 -2", "script line 1: Y '-2' is not a whole number of 0 or more"},
        {"click 1.5 2", "script line 1: X '1.5' is not a whole number of 0 or more"},
        {"click 99999999999 2", "script line 1: X '99999999999' is not a whole number of 0 or more"},
        {"wait", "script line 1: wait needs SECONDS"},
        {"wait 1 2", "script line 1: wait takes only SECONDS, found '2' after it"},
        {"wait soon", "script line 1: 'soon' is not a number of seconds"},
        {"wait inf", "script line 1: 'inf' is not a number of seconds"},
        {"wait 1s", "script line 1: '1s' is not a number of seconds"},
        {"wait -1", "script line 1: wait -1: seconds cannot be negative"},
        {"wait 3601", "script line 1: wait 3601: longer than 3600 seconds"},
        {"\n\nbuy 2", "script line 3: buy takes nothing, found '2' after it"},
        {"close now", "script line 1: close takes nothing, found 'now' after it"},
        {"giveup # fine\ngiveup x", "script line 2: giveup takes nothing, found 'x' after it"},
        {"next 2", "script line 1: next takes nothing, found '2' after it"},
        {"skip\nskip all", "script line 2: skip takes nothing, found 'all' after it"},
        // Only the whole word, in lower case.
        {"Next", "script line 1: unknown action 'Next' (click, hold, item, wait, buy, close, giveup, next, skip)"},
        {"nextbutton",
         "script line 1: unknown action 'nextbutton' (click, hold, item, wait, buy, close, giveup, next, skip)"},
        {"item", "script line 1: item needs NAME"},
        {"item check explode", "script line 1: item takes only NAME, found 'explode' after it"},
        {"click 0 0\nitem bomb", "script line 2: unknown item 'bomb'"},
        {"item 3", "script line 1: unknown item '3'"},
        {"item Item_ID_Check", "script line 1: unknown item 'Item_ID_Check'"},
        {"item gold", "script line 1: unknown item 'gold'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        // No partial script comes back on a fault: the result tests false and the reason is only
        // in the error string, which is new for each case.
        EXPECT_FALSE(PlayScript::Parse(c.text, error));
        EXPECT_EQ(error, c.error);
    }
}

// Parsing accepts any slot of 0 or more because it knows no board size; the bounds are a separate
// check against a width and height.
TEST(PlayScriptTest, ClicksOutsideTheBoardAreNamed) {
    std::string error;
    const auto script = PlayScript::Parse("click 0 0\nwait 1\nclick 4 4\nhold 5 0\nclick 0 9\n", error);
    ASSERT_TRUE(script) << error;
    // Slots count from 0, so the largest x of 5 and the largest y of 9 just fit 6 columns and 10
    // rows.
    EXPECT_EQ(script->CheckBoard(6, 10), std::nullopt);
    EXPECT_EQ(script->CheckBoard(5, 5), "script line 4: slot (5, 0) is outside the 5 x 5 board");
    EXPECT_EQ(script->CheckBoard(4, 10), "script line 3: slot (4, 4) is outside the 4 x 10 board");
}

}  // namespace
