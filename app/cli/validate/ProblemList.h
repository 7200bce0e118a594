// The problems validate found, and its warnings (rows that load but cannot work as written, which
// fail nothing), printed together in table load order and then row order.
#pragma once
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

class TableFile;

class ProblemList {
public:
    // "TABLE: row N: what"; a line of 0 speaks of the whole table ("TABLE: what").
    void Add(const TableFile& table, int line, std::string_view what);
    // A problem that belongs to no table, listed after all of them.
    void AddGeneral(std::string_view what);
    // As Add, with "warning: " before `what`; a warning alone is no problem.
    void AddWarning(const TableFile& table, int line, std::string_view what);

    // A cell's text as a problem line shows it: quoted, cut short, unprintable bytes as "?".
    static std::string Quote(std::string_view text);

    // No problem; there may be warnings.
    bool Empty() const { return problemCount_ == 0; }
    // One line each, problems and warnings, in table order, then line order, then the order they
    // were found.
    void Print(std::ostream& out) const;

private:
    struct Problem {
        int table;
        int line;
        std::string text;
    };
    void Push(const TableFile& table, int line, std::string text);

    std::size_t problemCount_ = 0;  // entries of problems_ that are not warnings
    std::vector<Problem> problems_;
};

}  // namespace cli
