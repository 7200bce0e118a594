// The services layer's own texts, apart from the game's text table: one language at a time, read
// from the JSON resource "Localization/<language>" (an object of key -> text). The player's choice
// is kept under "SelectedLanguage". One per engine.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/platform/Application.h"
#include "util/StringNamedFormatter.h"
#include "util/TextFormat.h"

namespace larkspur::fennel::util {

class Localization {
public:
    static constexpr std::string_view DATA_PATH = "Localization/";
    static constexpr std::string_view PREFS_KEY_SELECTED_LANG = "SelectedLanguage";
    using Language = engine::SystemLanguage;

    // The running engine's; made on first use, in the stored or the device's language (English
    // when that has no resource).
    static Localization& Instance();
    Localization();

    // False, nothing changed, for a language without a resource or one that is not a JSON object
    // of texts. With save, the choice is stored.
    bool Load(Language lang, bool save);
    // The text of the key; an empty key is nothing, a missing one logs a warning and gives defaultValue.
    std::optional<std::string> Get(std::string_view key, std::optional<std::string> defaultValue = std::nullopt) const;
    // The text filled with {0}, {1}…; nothing for a missing key or a text that does not format.
    std::optional<std::string> Format(std::string_view key, std::span<const FormatArg> args) const;
    std::optional<std::string> NamedFormat(std::string_view key, const StringNamedFormatter::Args& args) const;
    // The language's own name ("한국어"); other languages their platform name.
    static std::string GetLanguageName(Language language);
    // "OnLocalize" to every screen canvas of the loaded scenes and everything below them.
    static void NotifyLocalizeChanged();

    const std::vector<Language>& Languages() const { return languages_; }
    Language CurrentLanguage() const { return current_; }

private:
    bool Read(Language lang);

    std::vector<Language> languages_;  // those with a resource, in resource name order
    Language current_ = Language::Unknown;
    std::unordered_map<std::string, std::string> dictionary_;
};

}  // namespace larkspur::fennel::util
