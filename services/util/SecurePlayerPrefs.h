// An enciphered front for the preference store: keys and values are stored as AES-128-CBC hex text.
// The cipher key and vector are a setting of the product (data/settings.json, "secureStorage"), never
// built in: without a usable setting the secure store stays off, its getters give their defaults and
// its setters store nothing.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace larkspur::fennel::util {

class SecurePlayerPrefs {
public:
    // Key and vector, 32 hex digits each; false (after one log line, the store then off) when either
    // is not. Without a call the settings resource "settings" is read on first use.
    static bool Configure(std::string_view keyHex, std::string_view ivHex);
    // Forgets key and vector: the next use reads the settings again.
    static void Reset();
    // Whether the secure store works (reads the settings on first use).
    static bool IsReady();

    // The UTF-8 bytes of input enciphered (PKCS#7 padding) as lower-case hex, always a multiple of
    // 32 digits, the same for the same input; empty when the store is off.
    static std::string Encrypt(std::string_view input);
    // The reverse; none, after one log line, when input is not whole hex bytes of a ciphertext under
    // this key (bad hex, length or padding) or its text is not UTF-8, and when the store is off.
    static std::optional<std::string> Decrypt(std::string_view input);

    // Stores Encrypt(value) under the preference key Encrypt(key). A key or value that is not UTF-8
    // is refused with one log line: everything stored here must read back.
    static void SetSecureValue(std::string_view key, std::string_view value);
    // None when absent, empty or not decipherable (which logs one line).
    static std::optional<std::string> GetSecureValue(std::string_view key);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Every key of the whole preference store, plain ones too.
    static void DeleteAll();
    static bool Save();

    static void SetString(std::string_view key, std::string_view value) { SetSecureValue(key, value); }
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    // Numbers as decimal text in the invariant format ("1.5", "1E+20"); the getters give the default
    // for a value that is absent, empty or not such a number.
    static void SetInt(std::string_view key, int value);
    static void SetLong(std::string_view key, std::int64_t value);
    static void SetFloat(std::string_view key, float value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }
    static bool GetBool(std::string_view key, bool defaultValue = false) {
        return GetInt(key, defaultValue ? 1 : 0) != 0;
    }
};

}  // namespace larkspur::fennel::util
