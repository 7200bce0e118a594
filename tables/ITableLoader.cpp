/*
 * Holds the steps the table loaders share: two fixed log lines, the reading of one goods entry and
 * the building of numbered column names. The functions keep no state; the reader passed in decides
 * which record a cell comes from.
 */
#include "tables/ITableLoader.h"

#include "tables/CsvReader.h"
#include "tables/StringToIdManager.h"
#include "util/LogWrapper.h"
#include "util/TextFormat.h"

bool ITableLoader::LogSummary(std::string_view filename, int counted, bool ok) {
    LogWrapper::Instance().Logf(LogType::LT_Must, "file:{0}, lines:{1}, {2}", filename, counted,
                                ok ? "success" : "failure");
    // Handing `ok` back lets a loader log and return its result in one statement.
    return ok;
}

void ITableLoader::LogDataWarning(std::string_view filename, int counted, std::string_view fault) {
    LogWrapper::Instance().Logf(LogType::LT_Error, "Csv Data to List Warning filename:{0}, line{1}, errMsg:{2}",
                                filename, counted, fault);
}

std::optional<RewardData> ITableLoader::ReadReward(const CsvReader& cr, std::string_view typeColumn,
                                                   std::string_view valueColumn, std::string_view countColumn) {
    const StringToIdManager& ids = StringToIdManager::Instance();
    RewardData rd;
    // The type has to be known first, because it decides how the id word is read.
    rd.goodsType_ = ids.ConvStringToGoodsType(cr.Cell(typeColumn));
    if (rd.goodsType_ == GoodsType::GT_None)
        return std::nullopt;
    rd.idValue_ = ids.ConvStringToIdValue(rd.goodsType_, cr.Cell(valueColumn));
    rd.count_ = CsvReader::ToInt32(cr.Cell(countColumn));
    return rd;
}

std::vector<std::string> ITableLoader::ColumnNames(std::string_view format, int first, int count) {
    std::vector<std::string> names;
    // The range starts at `first`: "S{0}Type" with 1 and 3 gives S1Type, S2Type and S3Type.
    for (int n = first; n < first + count; ++n)
        names.push_back(TextFormat::Format(format, n));
    return names;
}
