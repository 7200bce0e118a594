// Every problem a designer must fix in the tables of the current data folder.
#pragma once
#include <string>
#include <vector>

#include "app/cli/validate/ProblemList.h"

class TableManager;

namespace cli {

// `tables` and `loadLog` are what loading the data folder as the game does gave (cli::LoadTables).
ProblemList ValidateData(const TableManager& tables, const std::vector<std::string>& loadLog);

}  // namespace cli
