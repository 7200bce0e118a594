// What the game may ask of the platform it runs on: which one, its language, its folders, URLs, quit.
// Each engine has its own answers (its folders come from its EngineDef).
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Engine;

enum class RuntimePlatform : int { LinuxPlayer = 0, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, LinuxEditor };

// Device languages, by the English names the platform reports ("English", "Korean", …).
enum class SystemLanguage : int {
    Unknown = 0, English, Korean, Japanese, ChineseSimplified, ChineseTraditional, Spanish, Portuguese,
    Russian, French, German, Italian, Thai, Vietnamese, Indonesian, Turkish
};

class Application {
public:
    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform p);
    static bool IsDevelopmentBuild();
    // Tests answer both ways; nullopt goes back to how the program was built.
    static void SetDevelopmentBuild(std::optional<bool> development);

    // The device language; on a desktop it is read from LC_ALL, LC_MESSAGES or LANG ("ko_KR.UTF-8").
    static SystemLanguage SystemLanguageOfDevice();
    static void SetSystemLanguage(SystemLanguage lang);  // tests and `--language`
    // "English", "Korean", … ("Unknown" for none); and back (Unknown when the name is none of them).
    static std::string_view LanguageName(SystemLanguage lang);
    static SystemLanguage LanguageFromName(std::string_view name);

    // The current engine's folders: its def's, else the player's own, $XDG_DATA_HOME/deepfold/profile
    // (~/.local/share/…) and $XDG_CACHE_HOME/deepfold (~/.cache/…).
    static const std::filesystem::path& PersistentDataPath();
    // The player's own persistent-data folder, with or without an engine (to make an engine's def).
    static std::filesystem::path PlayerPersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path p);
    static const std::filesystem::path& TemporaryCachePath();
    static void SetTemporaryCachePath(std::filesystem::path p);

    // Opens http and https addresses only, with the desktop's opener (xdg-open, the address as its
    // one argument, no shell) or the engine's own; false for anything else.
    static bool OpenURL(std::string_view url);
    // What opens a web address in this engine (tests record instead of starting a browser); an empty
    // one puts the desktop's back.
    using UrlOpener = std::function<bool(std::string_view url)>;
    static void SetUrlOpener(Engine& engine, UrlOpener opener);

    // Asks the running engine to stop after this frame.
    static void Quit();
    static bool QuitRequested();
};

}  // namespace engine
