// Helpers for the table tests: the game's logger captured with a fixed clock, tables read from text.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Calendar.h"
#include "tables/CsvReader.h"
#include "tables/StringToIdManager.h"
#include "util/LogWrapper.h"

namespace tabletest {

using CSO = CsvReader::ColumnSeparatorOption;

// Every logger line written while it lives, with the clock fixed so whole lines compare.
class LogCapture {
public:
    static constexpr std::string_view kStamp = "[03-07 09:05:04.021]";

    LogCapture() {
        engine::Calendar::SetFixed({2026, 3, 7, 9, 5, 4, 21});
        LogWrapper::Instance().SetExtLogFunc([this](const std::string& l) { lines_.push_back(l); });
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }

    // The whole line the logger writes for a message of the given tag ("Err!", "Impt").
    static std::string Line(std::string_view tag, std::string_view msg) {
        return std::string(kStamp) + "[" + std::string(tag) + "] " + std::string(msg) + "\n";
    }

private:
    std::vector<std::string> lines_;
};

inline CsvReader Read(std::string_view text, CSO cso = CSO::CSO_Default) {
    CsvReader cr;
    EXPECT_TRUE(cr.ReadFromText(text, cso));
    return cr;
}

// Loads a table from inline text the way the table manager hands it over.
template <class Table>
bool Load(Table& table, std::string_view text, std::string_view name = "Tbl", CSO cso = CSO::CSO_Default) {
    StringToIdManager::Instance().Init();
    CsvReader cr = Read(text, cso);
    return table.LoadFromCsvReader(cr, name);
}

}  // namespace tabletest
