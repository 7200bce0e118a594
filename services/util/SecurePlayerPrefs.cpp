/*
 * Stores preferences with both name and value encrypted by AES-128-CBC and written as hex. The
 * 16-byte key and iv come from Configure or, on first need, from the "secureStorage" object of the
 * settings, and are kept in a State per engine behind a mutex. Setters turn numbers into text and
 * go through SetSecureValue and Encrypt; getters go back through GetSecureValue, Decrypt and
 * ParseNumber. Without usable keys, writes do nothing and reads give their defaults.
 */
#include "services/util/SecurePlayerPrefs.h"

#include <array>
#include <charconv>
#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"
#include "services/util/Crypto.h"
#include "services/util/CryptoLibrary.h"
#include "util/TextFormat.h"

namespace larkspur::fennel::util {
namespace {

using Block = std::array<std::uint8_t, 16>;

struct Keys {
    Block key{};
    Block iv{};
};

// Unread makes the next use read the settings. Off records a failure, so the settings are not read
// and the error not logged on each call; only Configure or Reset leads out of it.
enum class Status : int { Unread = 0, Ready = 1, Off = 2 };

// Status and keys change together and are read only under the mutex; keys count only while status
// is Ready.
struct State {
    std::mutex mutex;
    Status status = Status::Unread;
    Keys keys;
};

// Per engine: the keys are read from its data folder.
State& S() { return engine::Engine::Required("SecurePlayerPrefs").Service<State>(); }

const EVP_CIPHER* Cipher() {
    // Fetched once per process, a null included, so a failed fetch logs a single time.
    static const EVP_CIPHER* cipher = [] {
        const CryptoLibrary* lib = CryptoLibrary::Get();
        const EVP_CIPHER* c = lib ? lib->CIPHER_fetch(nullptr, "AES-128-CBC", nullptr) : nullptr;
        if (!c)
            engine::Debug::LogError("SecurePlayerPrefs: the crypto library offers no AES-128-CBC");
        return c;
    }();
    return cipher;
}

std::optional<Block> ParseBlock(std::string_view hex) {
    // 32 digits make exactly the 16 bytes of a Block. Checking the length first also rules out an
    // odd digit, which the hex parser would ignore.
    if (hex.size() != 32)
        return std::nullopt;
    auto bytes = Crypto::TryHexStringToBytes(hex);
    if (!bytes)
        return std::nullopt;
    Block b{};
    std::copy(bytes->begin(), bytes->end(), b.begin());
    return b;
}

// Caller holds the lock.
bool ConfigureLocked(State& s, std::string_view keyHex, std::string_view ivHex) {
    const auto key = ParseBlock(keyHex);
    const auto iv = ParseBlock(ivHex);
    if (!key || !iv) {
        s.status = Status::Off;
        engine::Debug::LogError(
            "SecurePlayerPrefs: the \"secureStorage\" key and iv must be 32 hex digits each; the secure store is off");
        return false;
    }
    s.keys = {*key, *iv};
    s.status = Status::Ready;
    return true;
}

// Leaves status at Ready or Off, never Unread, so CurrentKeys reads the settings once until a
// Reset.
void ReadSettingsLocked(State& s) {
    const auto text = engine::Resources::LoadText("settings");
    if (!text) {
        s.status = Status::Off;
        engine::Debug::LogError(TextFormat::Format("SecurePlayerPrefs: no settings in '{0}'; the secure store is off",
                                                   engine::Resources::DataFolder().string()));
        return;
    }
    // Malformed JSON gives a discarded value instead of an exception; it is not an object and ends
    // in the error below.
    const auto json = nlohmann::ordered_json::parse(*text, nullptr, false);
    const auto* secure = json.is_object() && json.contains("secureStorage") ? &json["secureStorage"] : nullptr;
    if (!secure || !secure->is_object() || !secure->contains("key") || !secure->contains("iv") ||
        !(*secure)["key"].is_string() || !(*secure)["iv"].is_string()) {
        s.status = Status::Off;
        engine::Debug::LogError(
            "SecurePlayerPrefs: the settings hold no \"secureStorage\" with \"key\" and \"iv\"; the secure store is off");
        return;
    }
    ConfigureLocked(s, (*secure)["key"].get_ref<const std::string&>(), (*secure)["iv"].get_ref<const std::string&>());
}

// Returns a copy, so the lock is not held while encrypting. The mutex is not recursive: code that
// already holds it must not call this.
std::optional<Keys> CurrentKeys() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (s.status == Status::Unread)
        ReadSettingsLocked(s);
    if (s.status != Status::Ready)
        return std::nullopt;
    return s.keys;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned c = *p;
        int extra;
        unsigned min;
        unsigned cp;
        if (c < 0x80) {
            ++p;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            // min is the smallest code point that needs this length, which exposes overlong forms:
            // C0 80 decodes to 0, below 0x80, and is refused.
            extra = 1, min = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, cp = c & 0x07;
        } else {
            return false;
        }
        // The sequence needs extra + 1 bytes. A two-byte lead as the last byte has end - p of 1,
        // not above extra, and is refused before p[1] is read.
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: for C3 A9, cp starts at 3 and becomes 3 << 6 |
            // 0x29, which is 0xE9.
            cp = cp << 6 | (p[i] & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += extra + 1;
    }
    return true;
}

struct CtxFree {
    // A context exists only if the library was loaded, so Get() is not null here.
    void operator()(EVP_CIPHER_CTX* c) const { CryptoLibrary::Get()->CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

// AES-128-CBC with PKCS#7 padding, one way or the other; none when the library refuses (bad padding).
std::optional<Crypto::Bytes> Run(const Keys& k, std::span<const std::uint8_t> in, bool encrypt) {
    const EVP_CIPHER* cipher = Cipher();
    if (!cipher)
        return std::nullopt;
    const CryptoLibrary& lib = *CryptoLibrary::Get();  // the cipher came from it
    Ctx ctx(lib.CIPHER_CTX_new());
    if (!ctx || lib.CipherInit_ex2(ctx.get(), cipher, k.key.data(), k.iv.data(), encrypt ? 1 : 0, nullptr) != 1)
        return std::nullopt;
    // Padding adds 1 to 16 bytes, so one extra block is enough: 5 bytes encrypt to 16, and 16
    // bytes to 32.
    Crypto::Bytes out(in.size() + 16);
    int len = 0;
    int total = 0;
    if (lib.CipherUpdate(ctx.get(), out.data(), &len, in.data(), static_cast<int>(in.size())) != 1)
        return std::nullopt;
    total = len;
    // Writes the last block behind what CipherUpdate produced. When decrypting, this is where
    // wrong padding shows up as a failure.
    if (lib.CipherFinal_ex(ctx.get(), out.data() + total, &len) != 1)
        return std::nullopt;
    out.resize(static_cast<std::size_t>(total + len));
    return out;
}

void LogUndecipherable(std::string_view why) {
    engine::Debug::LogError(TextFormat::Format("SecurePlayerPrefs: a stored value does not decrypt ({0})", why));
}

template <class T>
std::optional<T> ParseNumber(const std::optional<std::string>& text) {
    if (!text || text->empty())
        return std::nullopt;
    T value{};
    const char* end = text->data() + text->size();
    // The whole text must be a number that fits T: "12a", " 12" and, for a 32-bit int,
    // "3000000000" all give none.
    const auto r = std::from_chars(text->data(), end, value);
    if (r.ec != std::errc() || r.ptr != end)
        return std::nullopt;
    return value;
}

}  // namespace

// Takes the place of the settings: once called, they are not read until a Reset. A malformed key
// or iv switches the store off, even if it was ready before.
bool SecurePlayerPrefs::Configure(std::string_view keyHex, std::string_view ivHex) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return ConfigureLocked(s, keyHex, ivHex);
}

// Forgets the keys and any failure; the next use reads the settings again. Stored entries are
// untouched.
void SecurePlayerPrefs::Reset() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.status = Status::Unread;
    s.keys = {};
}

bool SecurePlayerPrefs::IsReady() { return CurrentKeys().has_value(); }

// An empty result means failure only: even empty input is padded to one block and gives 32 hex
// digits.
std::string SecurePlayerPrefs::Encrypt(std::string_view input) {
    const auto keys = CurrentKeys();
    if (!keys)
        return {};
    const auto out = Run(*keys, {reinterpret_cast<const std::uint8_t*>(input.data()), input.size()}, true);
    return out ? Crypto::BytesToHexString(*out) : std::string();
}

std::optional<std::string> SecurePlayerPrefs::Decrypt(std::string_view input) {
    const auto keys = CurrentKeys();
    if (!keys)
        return std::nullopt;
    const auto bytes = Crypto::TryHexStringToBytes(input);
    if (!bytes) {
        LogUndecipherable("not hex");
        return std::nullopt;
    }
    // CBC output with padding is at least one block and a multiple of 16 bytes, so other lengths
    // cannot have come from Encrypt.
    if (bytes->empty() || bytes->size() % 16 != 0) {
        LogUndecipherable("not whole cipher blocks");
        return std::nullopt;
    }
    const auto plain = Run(*keys, *bytes, false);
    if (!plain) {
        LogUndecipherable("bad padding");
        return std::nullopt;
    }
    std::string text(plain->begin(), plain->end());
    // Decrypting with a different key can by chance end in valid padding; this check catches such
    // output when it is not text.
    if (!IsUtf8(text)) {
        LogUndecipherable("not UTF-8");
        return std::nullopt;
    }
    return text;
}

void SecurePlayerPrefs::SetSecureValue(std::string_view key, std::string_view value) {
    if (!IsReady())
        return;
    // Decrypt refuses what is not UTF-8, so such a value is turned away here, before it could be
    // stored and never read back.
    if (!IsUtf8(key) || !IsUtf8(value)) {
        engine::Debug::LogError("SecurePlayerPrefs: a key or value that is not UTF-8 is not stored");
        return;
    }
    // The fixed key and iv encrypt equal names alike, which is how lookups find the entry again.
    // Entries written under another key or iv are therefore not found.
    engine::PlayerPrefs::SetString(Encrypt(key), Encrypt(value));
}

std::optional<std::string> SecurePlayerPrefs::GetSecureValue(std::string_view key) {
    if (!IsReady())
        return std::nullopt;
    const std::string stored = engine::PlayerPrefs::GetString(Encrypt(key));
    // A missing entry reads as empty. A stored empty value cannot be mistaken for one, since it is
    // kept as 32 hex digits.
    if (stored.empty())
        return std::nullopt;
    return Decrypt(stored);
}

bool SecurePlayerPrefs::HasKey(std::string_view key) { return IsReady() && engine::PlayerPrefs::HasKey(Encrypt(key)); }

void SecurePlayerPrefs::DeleteKey(std::string_view key) {
    if (IsReady())
        engine::PlayerPrefs::DeleteKey(Encrypt(key));
}

// Goes to the whole preference store, so entries written without encryption, such as the selected
// language, are included. It needs no keys.
void SecurePlayerPrefs::DeleteAll() { engine::PlayerPrefs::DeleteAll(); }
bool SecurePlayerPrefs::Save() { return engine::PlayerPrefs::Save(); }

std::string SecurePlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto value = GetSecureValue(key);
    // An entry holding an empty text also gives the default; GetSecureValue tells the two apart.
    return value && !value->empty() ? std::move(*value) : std::string(defaultValue);
}

// Numbers are stored as text, so an entry written by SetInt can be read by GetLong or GetString
// too.
void SecurePlayerPrefs::SetInt(std::string_view key, int value) {
    SetSecureValue(key, TextFormat::Format("{0}", value));
}
void SecurePlayerPrefs::SetLong(std::string_view key, std::int64_t value) {
    SetSecureValue(key, TextFormat::Format("{0}", value));
}
void SecurePlayerPrefs::SetFloat(std::string_view key, float value) {
    SetSecureValue(key, TextFormat::Format("{0}", value));
}

int SecurePlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    // A missing entry, one that does not decrypt and one that is not an int all end in the
    // default.
    return ParseNumber<int>(GetSecureValue(key)).value_or(defaultValue);
}
std::int64_t SecurePlayerPrefs::GetLong(std::string_view key, std::int64_t defaultValue) {
    return ParseNumber<std::int64_t>(GetSecureValue(key)).value_or(defaultValue);
}
float SecurePlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return ParseNumber<float>(GetSecureValue(key)).value_or(defaultValue);
}

}  // namespace larkspur::fennel::util
