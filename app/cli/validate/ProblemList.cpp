/*
 * Formats each finding as it comes in and stores it unsorted; ordering waits until Print. Add and
 * AddWarning both go through Push, which puts the table name and row in front. Add and AddGeneral
 * alone raise the count behind Empty, so a warning is printed but does not make Empty false.
 */
#include "app/cli/validate/ProblemList.h"

#include <algorithm>
#include <ostream>

#include "app/cli/validate/TableFile.h"
#include "app/cli/validate/Utf8.h"
#include "util/TextFormat.h"

namespace cli {

void ProblemList::Push(const TableFile& table, int line, std::string text) {
    text = line > 0 ? TextFormat::Format("{0}: row {1}: {2}", table.Name(), line, text)
                    : TextFormat::Format("{0}: {1}", table.Name(), text);
    problems_.push_back({table.Index(), line, std::move(text)});
}

void ProblemList::Add(const TableFile& table, int line, std::string_view what) {
    Push(table, line, std::string(what));
    ++problemCount_;
}

void ProblemList::AddWarning(const TableFile& table, int line, std::string_view what) {
    Push(table, line, "warning: " + std::string(what));
}

std::string ProblemList::Quote(std::string_view text) {
    constexpr std::size_t kShown = 40;  // bytes; a 1 MB cell must not become a 1 MB line
    std::string q = "\"";
    std::size_t i = 0;
    while (i < text.size() && i < kShown) {
        // The limit is tested only where a sequence starts, so a character is not cut in half: a
        // 4-byte one starting at byte 39 is shown whole and 43 bytes come out. Newlines count as
        // control bytes, so a quoted cell stays on one line.
        const std::size_t n = Utf8SequenceLength(text, i);
        const auto c = static_cast<unsigned char>(text[i]);
        if (n == 0 || c < 0x20 || c == 0x7F) {
            q += '?';
            ++i;
        } else {
            q.append(text.substr(i, n));
            i += n;
        }
    }
    if (i < text.size())
        q += "...";
    return q + "\"";
}

void ProblemList::AddGeneral(std::string_view what) {
    // Far above the load-order indexes, so the sort in Print puts it last.
    problems_.push_back({1 << 30, 0, std::string(what)});
    ++problemCount_;
}

void ProblemList::Print(std::ostream& out) const {
    std::vector<const Problem*> sorted;
    for (const auto& p : problems_)
        sorted.push_back(&p);
    std::stable_sort(sorted.begin(), sorted.end(), [](const Problem* a, const Problem* b) {
        return a->table != b->table ? a->table < b->table : a->line < b->line;
    });
    for (const Problem* p : sorted)
        out << p->text << '\n';
}

}  // namespace cli
