// The languages the game offers ("LanguageTbl"), and the choice of one for the device.
#pragma once
#include <string_view>
#include <vector>

#include "engine/platform/Application.h"
#include "tables/ITableLoader.h"
#include "tables/LanguageData.h"

class LanguageTable : public ITableLoader {
public:
    bool LoadFromCsvReader(CsvReader& cr, std::string_view filename) override;

    const std::vector<LanguageData>& LanguageList() const { return languageDataList_; }
    int Count() const { return static_cast<int>(languageDataList_.size()); }

    // The code of the first language whose EnumString is `language` exactly, or 0.
    int GetCode(std::string_view language) const;
    // The code of the first language named as the platform names `lang`, or 1.
    int GetLanguageCodeBySystemLanguage(engine::SystemLanguage lang) const;
    int GetLanguageCodeOfSystem() const;

private:
    std::vector<LanguageData> languageDataList_;  // file order
};
