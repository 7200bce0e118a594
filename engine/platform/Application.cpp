/*
 * Answers questions about the platform from what the current engine was told, and falls back to
 * the environment or the build where it was told nothing. Most answers sit in the engine's State
 * service or its def, so those functions ask for an engine through Engine::Required. The language
 * names, the player's own data folder, OpenURL and the quit calls also work when none is running.
 */
#include "engine/platform/Application.h"

#include "engine/core/Engine.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;
namespace {

// Read in both directions by LanguageName and LanguageFromName. A language added to the enum needs
// a row here and a larger count, or its name comes out as "Unknown".
constexpr std::array<std::pair<SystemLanguage, std::string_view>, 16> kNames{{
    {SystemLanguage::Unknown, "Unknown"},
    {SystemLanguage::English, "English"},
    {SystemLanguage::Korean, "Korean"},
    {SystemLanguage::Japanese, "Japanese"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    {SystemLanguage::Spanish, "Spanish"},
    {SystemLanguage::Portuguese, "Portuguese"},
    {SystemLanguage::Russian, "Russian"},
    {SystemLanguage::French, "French"},
    {SystemLanguage::German, "German"},
    {SystemLanguage::Italian, "Italian"},
    {SystemLanguage::Thai, "Thai"},
    {SystemLanguage::Vietnamese, "Vietnamese"},
    {SystemLanguage::Indonesian, "Indonesian"},
    {SystemLanguage::Turkish, "Turkish"},
}};

// The desktop's per-user folders (XDG base directories), so the player's progress is found from
// wherever the game is started.
fs::path UserFolder(const char* xdgVariable, const char* homeRelative) {
    // A relative or empty XDG value is passed over, as the XDG rules ask, and HOME is tried next.
    if (const char* xdg = std::getenv(xdgVariable); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "deepfold";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / homeRelative / "deepfold";
    // With neither variable usable the folder is relative to the working directory.
    return "deepfold";
}

// What the current engine's game was told of its platform; its folders are in the def.
struct State {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    // Empty means not told: the language is then read from the environment, and the development
    // answer comes from the build.
    std::optional<SystemLanguage> language;
    std::optional<bool> development;
};

State& S() { return Engine::Required("Application").Service<State>(); }

// The def's folder, the player's own when it names none.
const fs::path& Folder(fs::path& given, const char* xdgVariable, const char* homeRelative, const char* below) {
    // The answer is written into the def, so the environment is read on the first call and later
    // calls return the same path. With HOME=/home/p and no XDG_DATA_HOME, the data folder becomes
    // /home/p/.local/share/deepfold/profile. A folder that was given is returned as it is, with
    // nothing added.
    if (given.empty()) {
        given = UserFolder(xdgVariable, homeRelative);
        // Appending an empty path would leave a trailing separator.
        if (*below)
            given /= below;
    }
    return given;
}

// "ko_KR.UTF-8" → Korean; "zh_TW" → ChineseTraditional.
SystemLanguage FromLocale(std::string_view locale) {
    // In "ko_KR.UTF-8" the first separator is at 2, which gives "ko"; without a separator the
    // whole text is the language.
    const std::string_view lang = locale.substr(0, locale.find_first_of("_.@"));
    // The size test keeps substr in range: "zh_TW" has 5 > 3 and yields "TW", while plain "zh" has
    // 2 > 3 false and yields no region, so it reads as simplified.
    const std::string_view region = locale.size() > lang.size() + 1 ? locale.substr(lang.size() + 1, 2) : "";
    if (lang == "zh")
        return (region == "TW" || region == "HK") ? SystemLanguage::ChineseTraditional
                                                  : SystemLanguage::ChineseSimplified;
    static constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
        {"en", SystemLanguage::English}, {"ko", SystemLanguage::Korean},     {"ja", SystemLanguage::Japanese},
        {"es", SystemLanguage::Spanish}, {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},
        {"fr", SystemLanguage::French},  {"de", SystemLanguage::German},     {"it", SystemLanguage::Italian},
        {"th", SystemLanguage::Thai},    {"vi", SystemLanguage::Vietnamese}, {"id", SystemLanguage::Indonesian},
        {"tr", SystemLanguage::Turkish},
    };
    for (const auto& [code, l] : kCodes) {
        if (lang == code)
            return l;
    }
    return SystemLanguage::Unknown;
}

}  // namespace

RuntimePlatform Application::Platform() { return S().platform; }
void Application::SetPlatform(RuntimePlatform p) { S().platform = p; }

void Application::SetDevelopmentBuild(std::optional<bool> development) { S().development = development; }

bool Application::IsDevelopmentBuild() {
    // An answer that was set wins over the build's own, in both directions.
    if (S().development)
        return *S().development;
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

SystemLanguage Application::SystemLanguageOfDevice() {
    if (S().language)
        return *S().language;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // Unset, empty, "C" and "POSIX" values let the next variable speak. The first other value
        // decides, even when its language is not in the table and the result is Unknown.
        if (v && *v && std::string_view(v) != "C" && std::string_view(v) != "POSIX")
            return FromLocale(v);
    }
    return SystemLanguage::Unknown;
}

void Application::SetSystemLanguage(SystemLanguage lang) { S().language = lang; }

std::string_view Application::LanguageName(SystemLanguage lang) {
    for (const auto& [l, name] : kNames) {
        if (l == lang)
            return name;
    }
    return "Unknown";
}

SystemLanguage Application::LanguageFromName(std::string_view name) {
    for (const auto& [l, n] : kNames) {
        if (n == name)
            return l;
    }
    return SystemLanguage::Unknown;
}

const fs::path& Application::PersistentDataPath() {
    return Folder(Engine::Required("Application").def().persistentDataPath, "XDG_DATA_HOME", ".local/share",
                  "profile");
}
fs::path Application::PlayerPersistentDataPath() { return UserFolder("XDG_DATA_HOME", ".local/share") / "profile"; }
void Application::SetPersistentDataPath(fs::path p) {
    Engine::Required("Application").def().persistentDataPath = std::move(p);
}
const fs::path& Application::TemporaryCachePath() {
    return Folder(Engine::Required("Application").def().temporaryCachePath, "XDG_CACHE_HOME", ".cache", "");
}
void Application::SetTemporaryCachePath(fs::path p) {
    Engine::Required("Application").def().temporaryCachePath = std::move(p);
}

namespace {

struct OpenerOfEngine {
    Application::UrlOpener opener;
};

}  // namespace

void Application::SetUrlOpener(Engine& engine, UrlOpener opener) {
    engine.Service<OpenerOfEngine>().opener = std::move(opener);
}

bool Application::OpenURL(std::string_view url) {
    if (!(url.starts_with("https://") || url.starts_with("http://")))
        return false;
    if (Engine* e = Engine::Current())
        if (const UrlOpener& own = e->Service<OpenerOfEngine>().opener)
            return own(url);
    // The address goes to the opener as one argument, never through a shell.
    const std::string arg(url);
    // Fork twice so the opener is never left behind as a zombie of the game.
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        // The grandchild becomes the opener while the middle process exits at once, which leaves
        // the grandchild to be reaped by the system instead of the game.
        if (fork() == 0) {
            execlp("xdg-open", "xdg-open", arg.c_str(), static_cast<char*>(nullptr));
            // Reached when xdg-open could not be started. _exit skips the exit handlers and stream
            // flushing that this copy of the game inherited.
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    // Reaps the middle process, a short wait since it does not wait for the opener. The status is
    // not read, so true means that the first fork worked, not that a page opened.
    waitpid(pid, &status, 0);
    return true;
}

void Application::Quit() {
    // Without a running engine there is nothing to stop and the call does nothing.
    if (Engine* e = Engine::Current())
        e->RequestQuit();
}

bool Application::QuitRequested() {
    const Engine* e = Engine::Current();
    return e && e->QuitRequested();
}

}  // namespace engine
