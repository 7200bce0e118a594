// The one call through which a read table text is handed to its table object.
#pragma once
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/RewardData.h"

class CsvReader;

class ITableLoader {
public:
    virtual ~ITableLoader() = default;
    // `cr` is positioned on its first record; `filename` names the table in log lines.
    virtual bool LoadFromCsvReader(CsvReader& cr, std::string_view filename) = 0;

protected:
    // The lines every loader writes: the summary (always, returns `ok`) and the stop on a fault.
    static bool LogSummary(std::string_view filename, int counted, bool ok);
    static void LogDataWarning(std::string_view filename, int counted, std::string_view fault);

    // A goods entry from its type word, id word (read as that type says) and count columns;
    // none, with nothing else read, when the type is no goods word.
    static std::optional<RewardData> ReadReward(const CsvReader& cr, std::string_view typeColumn,
                                                std::string_view valueColumn, std::string_view countColumn);
    // The names of numbered column groups: `format` ("Type{0:D2}") filled with first … first+count−1.
    static std::vector<std::string> ColumnNames(std::string_view format, int first, int count);

    // The first record whose `proj` equals `value` (lookups return the first match in file order).
    template <class List, class V, class Proj>
    static auto FindFirst(List& list, const V& value, Proj proj) -> decltype(&*list.begin()) {
        const auto it = std::ranges::find(list, value, proj);
        return it == list.end() ? nullptr : &*it;
    }
};
