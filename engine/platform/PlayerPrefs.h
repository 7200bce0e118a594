// The key/value preference store the game saves into: values live in memory, Save() commits them.
// Each engine has its own, over the store its EngineDef names (a memory store when none).
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/PrefsStore.h"

namespace engine {

class PlayerPrefs {
public:
    // Puts another store in use for the current engine and reads its values (a tool that opens a
    // profile after its engine started).
    static void UseStore(std::unique_ptr<PrefsStore> store);
    static PrefsStore& Store();

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    // A missing key, or one that holds another kind of value, gives the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes every change since the last Save() to the store in one step; false when the store
    // refused it (the changes stay pending and the next Save() tries again).
    static bool Save();
    static bool HasUnsavedChanges();
    // How many commits the store has refused since it was put in use.
    static int RefusedSaves();
    // Between these, Save() only promises: every change is committed in one step by the outermost
    // EndTransaction(), which says whether the store took it. They nest.
    static void BeginTransaction();
    static bool EndTransaction();

    // Every key with its value, in key order (for tools).
    static std::map<std::string, PrefValue> All();
};

}  // namespace engine
