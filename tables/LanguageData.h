// One language of the language table.
#pragma once
#include <string>

struct LanguageData {
    int code_ = 0;             // above 0; also the language's slot in every text list
    std::string language_;     // the language's own name, shown in the language choice
    std::string enumString_;   // the platform's English name, and the text table's column header
    bool enable_ = false;      // offered in the language choice
};
