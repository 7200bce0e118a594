/*
 * Loads the languages and maps the device's language to one of their codes. The device value
 * becomes the platform's English name, which is compared with the EnumString column, and the match
 * gives the code.
 */
#include "tables/LanguageTable.h"

#include "tables/CsvReader.h"
#include "util/LogWrapper.h"

namespace {

// The language table also tells how many of its records became languages.
void LogLanguageSummary(std::string_view filename, int stored, int records, bool ok) {
    LogWrapper::Instance().Logf(LogType::LT_Must, "file:{0}, lines:{1}/{2}, {3}", filename, stored, records,
                                ok ? "success" : "failure");
}

}  // namespace

bool LanguageTable::LoadFromCsvReader(CsvReader& cr, std::string_view filename) {
    // Without languages no text can be stored: unlike the other tables this is a failed load.
    if (cr.Count() == 0) {
        LogDataWarning(filename, 0, "the table has no records");
        LogLanguageSummary(filename, 0, 0, false);
        return false;
    }
    int stored = 0;
    cr.Front();
    do {
        const int code = CsvReader::ToInt32(cr.Cell("Code"));
        // Codes start at 1, which leaves 0 free to mean "not found" in GetCode.
        if (code <= 0)
            continue;
        languageDataList_.push_back(
            {code, cr.Cell("Language"), cr.Cell("EnumString"), CsvReader::ToBoolean(cr.Cell("Enable"))});
        ++stored;
    } while (cr.Next());
    // Both numbers are logged so that skipped rows show: three records, one of them with code 0,
    // give "lines:2/3".
    LogLanguageSummary(filename, stored, cr.Count(), true);
    return true;
}

// The comparison is exact, case included, and the Enable column plays no part: a language that is
// not offered can still be returned.
int LanguageTable::GetCode(std::string_view language) const {
    for (const auto& ld : languageDataList_) {
        if (ld.enumString_ == language)
            return ld.code_;
    }
    return 0;
}

int LanguageTable::GetLanguageCodeBySystemLanguage(engine::SystemLanguage lang) const {
    const int code = GetCode(engine::Application::LanguageName(lang));
    // The fallback is the fixed code 1; it is not looked up in the list.
    return code != 0 ? code : 1;
}

int LanguageTable::GetLanguageCodeOfSystem() const {
    return GetLanguageCodeBySystemLanguage(engine::Application::SystemLanguageOfDevice());
}
