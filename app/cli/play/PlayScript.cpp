/*
 * Turns the text of a play script into a list of actions, or into one message naming the first
 * line that cannot be read. Parse walks the text line by line, strips comments and line ends,
 * splits what is left into words and hands them to ReadAction, which checks the words and fills
 * one PlayAction. ReadAction reports only what is wrong; Parse adds the line number, and also
 * keeps the limits that span the whole script. Slots are checked here only for being whole and not
 * negative. The upper bounds depend on the stage, so CheckBoard tests them later against a board's
 * size.
 */
#include "app/cli/play/PlayScript.h"

#include <charconv>
#include <cmath>

#include "tables/StringToIdManager.h"
#include "util/TextFormat.h"

namespace cli {
namespace {

// Splits at runs of spaces and tabs, so a tab, space, "click 2", tab, "3" gives click, 2, 3, and a
// blank line gives no words. The words are views into the line and must not outlive the script's
// text.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        std::size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t')
            ++end;
        // Blanks at the end of the line leave i and end both at its size; without this test they
        // would add an empty word.
        if (end > i)
            words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

std::optional<int> SlotNumber(std::string_view word) {
    int v = 0;
    const auto r = std::from_chars(word.data(), word.data() + word.size(), v);
    // The whole word has to be used up: from_chars reads "2x" as 2 and stops at the x, which the
    // pointer test catches. A number too large for int sets the error code.
    if (r.ec != std::errc() || r.ptr != word.data() + word.size() || v < 0)
        return std::nullopt;
    return v;
}

std::optional<double> Seconds(std::string_view word) {
    double v = 0;
    const auto r = std::from_chars(word.data(), word.data() + word.size(), v);
    // from_chars also accepts "inf" and "nan". A nan would pass both range checks in ReadAction,
    // since each comparison with it is false, so it is refused here. Negative numbers are let
    // through, as the caller has its own message for them.
    if (r.ec != std::errc() || r.ptr != word.data() + word.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Reads one line's words into `action`; the problem, if any.
std::optional<std::string> ReadAction(const std::vector<std::string_view>& words, PlayAction& action) {
    // Needs at least one word; Parse skips empty lines before calling. Verbs are matched exactly,
    // so "Click" is an unknown action. When a problem is returned the action may be half filled,
    // and Parse drops it.
    const std::string_view verb = words[0];
    const std::size_t extra = words.size() - 1;
    if (verb == "click" || verb == "hold") {
        action.kind = verb == "click" ? PlayActionKind::Click : PlayActionKind::Hold;
        if (extra < 2)
            return TextFormat::Format("{0} needs X Y", verb);
        // More than two extra words means at least four words in all, so words[3] exists. The
        // checks for too few words likewise come before any argument is read.
        if (extra > 2)
            return TextFormat::Format("{0} takes only X Y, found '{1}' after them", verb, words[3]);
        const auto x = SlotNumber(words[1]);
        if (!x)
            return TextFormat::Format("X '{0}' is not a whole number of 0 or more", words[1]);
        const auto y = SlotNumber(words[2]);
        if (!y)
            return TextFormat::Format("Y '{0}' is not a whole number of 0 or more", words[2]);
        action.x = *x;
        action.y = *y;
        return std::nullopt;
    }
    if (verb == "wait") {
        action.kind = PlayActionKind::Wait;
        if (extra < 1)
            return std::string("wait needs SECONDS");
        if (extra > 1)
            return TextFormat::Format("wait takes only SECONDS, found '{0}' after it", words[2]);
        const auto s = Seconds(words[1]);
        if (!s)
            return TextFormat::Format("'{0}' is not a number of seconds", words[1]);
        if (*s < 0)
            return TextFormat::Format("wait {0}: seconds cannot be negative", words[1]);
        if (*s > PlayScript::kMaxWaitSeconds)
            return TextFormat::Format("wait {0}: longer than {1} seconds", words[1], PlayScript::kMaxWaitSeconds);
        action.seconds = *s;
        return std::nullopt;
    }
    if (verb == "item") {
        action.kind = PlayActionKind::Item;
        if (extra < 1)
            return std::string("item needs NAME");
        if (extra > 1)
            return TextFormat::Format("item takes only NAME, found '{0}' after it", words[2]);
        // The words the tables use for items, so that a designer writes one name everywhere. A
        // script is read before any engine runs, so it keeps its own copy of the words.
        struct ItemWords : StringToIdManager {};
        ItemWords dictionary;
        dictionary.Init();
        action.item = dictionary.ConvStringToItemID(words[1]);
        // Item_ID_None doubles as the dictionary's answer for a word it does not know, so it can
        // never be asked for as an item.
        if (action.item == ItemID::Item_ID_None)
            return TextFormat::Format("unknown item '{0}'", words[1]);
        // Copied into a string of its own, because the action outlives the text that the words
        // point into.
        action.itemWord = std::string(words[1]);
        return std::nullopt;
    }
    if (verb == "buy" || verb == "close" || verb == "giveup" || verb == "next" || verb == "skip") {
        action.kind = verb == "buy"      ? PlayActionKind::Buy
                      : verb == "close"  ? PlayActionKind::Close
                      : verb == "giveup" ? PlayActionKind::GiveUp
                      : verb == "next"   ? PlayActionKind::Next
                                         : PlayActionKind::Skip;
        if (extra > 0)
            return TextFormat::Format("{0} takes nothing, found '{1}' after it", verb, words[1]);
        return std::nullopt;
    }
    return TextFormat::Format("unknown action '{0}' (click, hold, item, wait, buy, close, giveup, next, skip)", verb);
}

}  // namespace

// Stops at the first bad line and returns no partial script. On success the error string is left
// untouched, so callers must go by the result. A text with no actions gives a valid, empty script.
std::optional<PlayScript> PlayScript::Parse(std::string_view text, std::string& error) {
    PlayScript script;
    double waited = 0;
    int lineNo = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Steps over the newline. For a last line without one, end is the text's size, so start
        // passes it and the loop ends.
        start = end + 1;
        // Counted before blank and comment lines are skipped, so the numbers in messages match
        // those in an editor.
        ++lineNo;
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        if (!line.empty() && line.back() == '\r')  // a file saved with CR LF
            line.remove_suffix(1);
        const std::vector<std::string_view> words = Words(line);
        if (words.empty())
            continue;
        PlayAction action;
        action.line = lineNo;
        if (auto problem = ReadAction(words, action)) {
            error = TextFormat::Format("script line {0}: {1}", lineNo, *problem);
            return std::nullopt;
        }
        // The sum grows only for waits, as the kind is tested first. Waits of 2000 and 1700 s each
        // pass the limit for one line, but the second brings the sum to 3700 and is refused;
        // exactly 3600 is allowed.
        if (action.kind == PlayActionKind::Wait && (waited += action.seconds) > kMaxTotalWaitSeconds) {
            error = TextFormat::Format("script line {0}: the waits add up to more than {1} seconds", lineNo,
                                       kMaxTotalWaitSeconds);
            return std::nullopt;
        }
        // Tested before the action is added: the 10,000th is kept and the 10,001st is refused, at
        // its own line.
        if (script.actions_.size() == static_cast<std::size_t>(kMaxActions)) {
            error = TextFormat::Format("script line {0}: more than {1} actions", lineNo, kMaxActions);
            return std::nullopt;
        }
        script.actions_.push_back(action);
    }
    return script;
}

std::optional<std::string> PlayScript::CheckBoard(int width, int height) const {
    for (const PlayAction& a : actions_) {
        if (a.kind != PlayActionKind::Click && a.kind != PlayActionKind::Hold)
            continue;
        // Slots count from 0, so on a board 9 wide x = 8 is the last one inside and x = 9 is
        // refused. Negative slots cannot occur, since Parse refuses them.
        if (a.x >= width || a.y >= height)
            return TextFormat::Format("script line {0}: slot ({1}, {2}) is outside the {3} x {4} board", a.line, a.x,
                                      a.y, width, height);
    }
    return std::nullopt;
}

}  // namespace cli
