/*
 * Holds the texts of one language at a time and tells the screens when it changes. The constructor
 * lists the languages that have a resource and reads the starting one; Load later replaces it
 * through the same Read, stores the choice if asked, and broadcasts OnLocalize. Lookups go through
 * Get, and the two formatting calls fill in what it finds. Read accepts only listed languages, so
 * the list must be filled before the first Read.
 */
#include "services/util/Localization.h"

#include <algorithm>
#include <cassert>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Canvas.h"

namespace larkspur::fennel::util {

Localization& Localization::Instance() {
    engine::Engine* e = engine::Engine::Current();
    assert(e && "the services' texts belong to a running engine");
    return e->Service<Localization>();
}

// Picks the starting language in order: the stored choice, the device's language, then English if
// the first pick cannot be read. If English fails too, current_ stays Unknown and the dictionary
// empty, so lookups fall through to their defaults.
Localization::Localization() {
    // Only the names: the one language chosen is read below.
    for (const std::string& name : engine::Resources::TextNames(DATA_PATH.substr(0, DATA_PATH.size() - 1))) {
        const Language lang = engine::Application::LanguageFromName(name);
        if (lang == Language::Unknown)
            engine::Debug::LogError("Unknown Language : " + name);
        else
            languages_.push_back(lang);
    }
    Language start = engine::Application::SystemLanguageOfDevice();
    // A stored name that is no language is only logged; the device's language then stands.
    if (const std::string stored = engine::PlayerPrefs::GetString(PREFS_KEY_SELECTED_LANG); !stored.empty()) {
        if (const Language chosen = engine::Application::LanguageFromName(stored); chosen != Language::Unknown)
            start = chosen;
        else
            engine::Debug::LogWarning("Localization: the stored language \"" + stored + "\" is no language, ignored");
    }
    // Nobody to tell yet: whatever shows these texts reads them as it starts.
    if (!Read(start))
        Read(Language::English);
}

// Everything that can fail is checked before the dictionary is touched, so a false result leaves
// the previous language and its texts in place.
bool Localization::Read(Language lang) {
    if (std::find(languages_.begin(), languages_.end(), lang) == languages_.end())
        return false;
    const std::optional<std::string> text =
        engine::Resources::LoadText(std::string(DATA_PATH) + std::string(engine::Application::LanguageName(lang)));
    if (!text)
        return false;
    // Parsing without exceptions: malformed text gives a discarded value, which is not an object
    // and so fails the check below.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    // One value that is not a string, such as a number or a nested object, rejects the whole
    // language. An empty object passes.
    const bool allTexts =
        json.is_object() && std::all_of(json.begin(), json.end(), [](const auto& v) { return v.is_string(); });
    if (!allTexts) {
        engine::Debug::LogError("Localization: " + std::string(engine::Application::LanguageName(lang)) +
                                " is not a JSON object of texts");
        return false;
    }
    dictionary_.clear();
    for (const auto& [key, value] : json.items())
        dictionary_.emplace(key, value.template get<std::string>());
    current_ = lang;
    return true;
}

// The texts are replaced before the broadcast, so handlers of OnLocalize already read the new
// language. Loading the current language again reads its resource anew and broadcasts too.
bool Localization::Load(Language lang, bool save) {
    if (!Read(lang))
        return false;
    if (save) {
        engine::PlayerPrefs::SetString(PREFS_KEY_SELECTED_LANG, engine::Application::LanguageName(lang));
        engine::PlayerPrefs::Save();
    }
    NotifyLocalizeChanged();
    return true;
}

std::optional<std::string> Localization::Get(std::string_view key, std::optional<std::string> defaultValue) const {
    // Returns before the default is considered: an empty key gives nothing even when defaultValue
    // is set.
    if (key.empty())
        return std::nullopt;
    if (auto it = dictionary_.find(std::string(key)); it != dictionary_.end())
        return it->second;
    engine::Debug::LogWarning("Localization key not found: " + std::string(key));
    return defaultValue;
}

std::optional<std::string> Localization::Format(std::string_view key, std::span<const FormatArg> args) const {
    // No default is passed, so a missing key is logged by Get and ends as nothing, without any
    // formatting.
    const std::optional<std::string> text = Get(key);
    return text ? TextFormat::TryFormat(*text, args) : std::nullopt;
}

std::optional<std::string> Localization::NamedFormat(std::string_view key, const StringNamedFormatter::Args& args) const {
    const std::optional<std::string> text = Get(key);
    return text ? StringNamedFormatter::NamedFormat(*text, &args) : std::nullopt;
}

std::string Localization::GetLanguageName(Language language) {
    using L = Language;
    switch (language) {
        case L::English: return "English";
        case L::ChineseSimplified: return "中文(简体)";
        case L::ChineseTraditional: return "中文(繁體)";
        case L::Spanish: return "Español";
        case L::Portuguese: return "Português";
        case L::Russian: return "Русский";
        case L::French: return "Français";
        case L::German: return "Deutsch";
        case L::Japanese: return "日本語";
        case L::Italian: return "Italiano";
        case L::Thai: return "ไทย";
        case L::Vietnamese: return "Tiếng Việt";
        case L::Indonesian: return "Indonesian";
        case L::Korean: return "한국어";
        default: break;
    }
    return std::string(engine::Application::LanguageName(language));
}

// Only root objects that carry a Canvas themselves are addressed; a canvas placed under a plain
// root gets no message from here.
void Localization::NotifyLocalizeChanged() {
    engine::Engine* e = engine::Engine::Current();
    if (!e)
        return;
    // By address first: a handler may build or destroy objects.
    std::vector<engine::WeakRef<engine::GameObject>> screens;
    for (const auto& root : e->Roots())
        if (root->GetComponent<engine::Canvas>() && !root->IsDestroying())
            screens.emplace_back(root.get());
    // The weak reference is resolved just before each broadcast, so a screen destroyed by an
    // earlier handler is skipped.
    for (const auto& screen : screens)
        if (engine::GameObject* go = screen.Get())
            go->BroadcastMessage("OnLocalize");
}

}  // namespace larkspur::fennel::util
