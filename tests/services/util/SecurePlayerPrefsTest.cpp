// The enciphered preference front: what it stores, what it reads back, and what it does with bad input.
#include "services/util/SecurePlayerPrefs.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"
#include "services/util/Crypto.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using larkspur::fennel::util::Crypto;
using larkspur::fennel::util::SecurePlayerPrefs;

// The first cipher block of NIST SP 800-38A, F.2.1 (CBC-AES128).
constexpr const char* kNistKey = "2b7e151628aed2a6abf7158809cf4f3c";
// The vector that goes with the key above. Configure takes each as 32 hex digits, which is 16
// bytes, and with both fixed the cipher text can be compared digit for digit.
constexpr const char* kNistIv = "000102030405060708090a0b0c0d0e0f";

// The fixture keeps no state: configuration and entries live behind static calls. Tests that count
// entries hold only if the plain store is empty when they begin.
class SecurePlayerPrefsTest : public ::testing::Test {
protected:
    // The one stored text of the plain store (the test writes one secure key).
    static std::pair<std::string, std::string> OnlyEntry() {
        const auto all = PlayerPrefs::All();
        // A non-fatal check, since the fatal ASSERT forms only compile in functions that return
        // void. The guard below then avoids reading an entry that is not there.
        EXPECT_EQ(all.size(), 1u);
        if (all.empty() || !std::holds_alternative<std::string>(all.begin()->second))
            return {};
        // Copies both texts out, because the map is a local that dies on return.
        return {all.begin()->first, std::get<std::string>(all.begin()->second)};
    }
};

TEST_F(SecurePlayerPrefsTest, EncryptIsAes128CbcWithPkcs7AsLowerCaseHex) {
    ASSERT_TRUE(SecurePlayerPrefs::Configure(kNistKey, kNistIv));
    // These 16 bytes are not valid UTF-8 (0xc1 can never begin a character), so the test also
    // shows that Encrypt takes raw bytes. Only SetString refuses such text.
    const auto block = Crypto::HexStringToBytes("6bc1bee22e409f96e93d7e117393172a");
    const std::string plain(block.begin(), block.end());
    const std::string out = SecurePlayerPrefs::Encrypt(plain);
    ASSERT_EQ(out.size(), 64u);  // a whole block of padding follows a whole block of text
    // Only the first 32 digits belong to the published block; the other 32 are the enciphered
    // padding.
    EXPECT_EQ(out.substr(0, 32), "7649abac8119b246cee98e9b12e9197d");
    // Equal input must give equal output: a key is found again by enciphering its name and looking
    // for the same text.
    EXPECT_EQ(SecurePlayerPrefs::Encrypt(plain), out);
    // PKCS#7 adds 1 to 16 bytes. Empty text gets 16 and 15 characters get 1, so both fill one
    // block of 16 bytes, or 32 digits.
    EXPECT_EQ(SecurePlayerPrefs::Encrypt("").size(), 32u);
    EXPECT_EQ(SecurePlayerPrefs::Encrypt(std::string(15, 'a')).size(), 32u);
    EXPECT_EQ(out.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST_F(SecurePlayerPrefsTest, KeysAndValuesAreStoredEncipheredAndReadBack) {
    ASSERT_TRUE(SecurePlayerPrefs::Configure(kNistKey, kNistIv));
    // Mixes multi-byte UTF-8 with quotes and braces, so a byte lost or escaped on the way through
    // the store would show.
    const std::string value = "\xEC\xA0\x9C\xEB\xAA\xA9 {\"gold\":3}";
    SecurePlayerPrefs::SetString("profile.name", value);
    const auto [key, stored] = OnlyEntry();
    EXPECT_EQ(key, SecurePlayerPrefs::Encrypt("profile.name"));
    EXPECT_EQ(stored, SecurePlayerPrefs::Encrypt(value));
    EXPECT_EQ(SecurePlayerPrefs::GetString("profile.name"), value);
    EXPECT_TRUE(SecurePlayerPrefs::HasKey("profile.name"));
    // The readable name must not exist in the plain store, or the entry would reveal what it
    // holds.
    EXPECT_FALSE(PlayerPrefs::HasKey("profile.name"));
    SecurePlayerPrefs::DeleteKey("profile.name");
    EXPECT_FALSE(SecurePlayerPrefs::HasKey("profile.name"));
    // HasKey alone could be false because of a wrong lookup; the empty store proves that the entry
    // itself went.
    EXPECT_TRUE(PlayerPrefs::All().empty());
}

TEST_F(SecurePlayerPrefsTest, AbsentAndEmptyValuesGiveTheDefault) {
    ASSERT_TRUE(SecurePlayerPrefs::Configure(kNistKey, kNistIv));
    EXPECT_EQ(SecurePlayerPrefs::GetString("never", "dflt"), "dflt");
    EXPECT_FALSE(SecurePlayerPrefs::GetSecureValue("never"));
    SecurePlayerPrefs::SetString("empty", "");
    // An empty value is still an entry, stored as one block of padding, so HasKey is true while
    // the getters below treat it like an absent one. Callers cannot tell the two apart by
    // GetString alone.
    EXPECT_TRUE(SecurePlayerPrefs::HasKey("empty"));
    EXPECT_EQ(SecurePlayerPrefs::GetString("empty", "dflt"), "dflt");
    EXPECT_EQ(SecurePlayerPrefs::GetInt("empty", 4), 4);
}

TEST_F(SecurePlayerPrefsTest, NumbersAreStoredAsInvariantTextAndReadBack) {
    ASSERT_TRUE(SecurePlayerPrefs::Configure(kNistKey, kNistIv));
    struct Case {
        const char* name;
        std::function<void()> set;
        const char* text;  // the deciphered stored text
        std::function<bool()> readsBack;
    };
    // Each case uses the same key "n", so a set replaces the entry of the case before and
    // OnlyEntry still finds exactly one. The texts are part of the stored format: 0.1f is written
    // in its short form "0.1", 1e20f with a capital E and a signed exponent, and a bool as "1" or
    // "0", which GetInt can read too.
    const std::vector<Case> cases{
        {"int min", [] { SecurePlayerPrefs::SetInt("n", std::numeric_limits<int>::min()); }, "-2147483648",
         [] { return SecurePlayerPrefs::GetInt("n", 0) == std::numeric_limits<int>::min(); }},
        {"long max", [] { SecurePlayerPrefs::SetLong("n", std::numeric_limits<std::int64_t>::max()); },
         "9223372036854775807",
         [] { return SecurePlayerPrefs::GetLong("n", 0) == std::numeric_limits<std::int64_t>::max(); }},
        {"float tenth", [] { SecurePlayerPrefs::SetFloat("n", 0.1f); }, "0.1",
         [] { return SecurePlayerPrefs::GetFloat("n", 0) == 0.1f; }},
        {"float large", [] { SecurePlayerPrefs::SetFloat("n", 1e20f); }, "1E+20",
         [] { return SecurePlayerPrefs::GetFloat("n", 0) == 1e20f; }},
        {"float negative", [] { SecurePlayerPrefs::SetFloat("n", -2.5f); }, "-2.5",
         [] { return SecurePlayerPrefs::GetFloat("n", 0) == -2.5f; }},
        {"float infinity", [] { SecurePlayerPrefs::SetFloat("n", std::numeric_limits<float>::infinity()); },
         "Infinity", [] { return std::isinf(SecurePlayerPrefs::GetFloat("n", 0)); }},
        {"bool true", [] { SecurePlayerPrefs::SetBool("n", true); }, "1",
         [] { return SecurePlayerPrefs::GetInt("n", 0) == 1 && SecurePlayerPrefs::GetBool("n", false); }},
        {"bool false", [] { SecurePlayerPrefs::SetBool("n", false); }, "0",
         [] { return !SecurePlayerPrefs::GetBool("n", true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        // Checks the text itself, since a setter and getter sharing the same wrong format would
        // still agree with each other.
        EXPECT_EQ(SecurePlayerPrefs::Decrypt(OnlyEntry().second), c.text);
        EXPECT_TRUE(c.readsBack());
    }
}

TEST_F(SecurePlayerPrefsTest, TextThatIsNotANumberGivesTheDefault) {
    ASSERT_TRUE(SecurePlayerPrefs::Configure(kNistKey, kNistIv));
    // Parsing must use up the whole text: "12abc" is not 12, and neither spaces, a decimal comma
    // nor a hex prefix is accepted.
    for (const char* text : {"12abc", " 5", "5 ", "1,5", "", "0x10", "two"}) {
        SCOPED_TRACE(text);
        SecurePlayerPrefs::SetString("n", text);
        // Opened after the write, so it catches only what the reads log.
        engine::DebugLogCapture log;
        EXPECT_EQ(SecurePlayerPrefs::GetInt("n", 7), 7);
        EXPECT_EQ(SecurePlayerPrefs::GetFloat("n", 0.5f), 0.5f);
        // The default is true here because false could also come from a failed parse taken as
        // zero.
        EXPECT_TRUE(SecurePlayerPrefs::GetBool("n", true));
        // Readable text that is no number is silent, unlike a value that fails to decipher, which
        // logs a line.
        EXPECT_TRUE(log.Lines().empty());
    }
    // Too large for an int, not for a long.
    SecurePlayerPrefs::SetString("n", "99999999999");
    // The value is above 2147483647, so the int read fails as a whole; it is neither cut to 32
    // bits nor clamped.
    EXPECT_EQ(SecurePlayerPrefs::GetInt("n", 7), 7);
    EXPECT_EQ(SecurePlayerPrefs::GetLong("n", 0), 99999999999);
}

// A stored value that does not decipher is the caller's default and one log line, never an error.
TEST_F(SecurePlayerPrefsTest, AStoredValueThatDoesNotDecryptGivesTheDefaultAndOneLine) {
    ASSERT_TRUE(SecurePlayerPrefs::Configure(kNistKey, kNistIv));
    std::string badPadding = SecurePlayerPrefs::Encrypt("x");
    // Swapping '0' and '1' changes the last digit whatever it was. "x" fills a single block, and
    // one altered bit of cipher text scrambles the whole deciphered block, padding included.
    badPadding.back() = badPadding.back() == '0' ? '1' : '0';
    // The first text of each pair must appear in the log line. Each value fails at one step only:
    // "zz" plus 30 zeros has the right length but wrong digits, "abcd" is good hex but only 2
    // bytes, and the last two decipher well into bytes that are not UTF-8.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"not hex", "zz" + std::string(30, '0')},
        {"not whole cipher blocks", "abcd"},
        {"bad padding", badPadding},
        {"not UTF-8", SecurePlayerPrefs::Encrypt("\xFF\xFE")},
        {"not UTF-8", SecurePlayerPrefs::Encrypt("\xED\xA0\x80")},  // a surrogate
    };
    for (const auto& [why, stored] : cases) {
        SCOPED_TRACE(why);
        // Written straight to the plain store under the enciphered name, because SetString would
        // encipher the broken text again and make it readable.
        PlayerPrefs::SetString(SecurePlayerPrefs::Encrypt("k"), stored);
        engine::DebugLogCapture log;
        EXPECT_EQ(SecurePlayerPrefs::GetString("k", "dflt"), "dflt");
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(why), std::string::npos) << log.Lines()[0].text;
        log.Clear();
        EXPECT_EQ(SecurePlayerPrefs::GetInt("k", 3), 3);
        EXPECT_EQ(SecurePlayerPrefs::GetFloat("k", 1.5f), 1.5f);
        // One line for each failed read: the failure is not remembered, so two getters log twice.
        EXPECT_EQ(log.Lines().size(), 2u);
    }
}

TEST_F(SecurePlayerPrefsTest, TextThatIsNotUtf8IsNotStored) {
    ASSERT_TRUE(SecurePlayerPrefs::Configure(kNistKey, kNistIv));
    engine::DebugLogCapture log;
    // First the value is bad, then the key; either one blocks the write and logs its own line.
    SecurePlayerPrefs::SetString("k", "\xC0\xAF");  // an overlong '/'
    SecurePlayerPrefs::SetString("\xFF", "v");
    EXPECT_TRUE(PlayerPrefs::All().empty());
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(SecurePlayerPrefsTest, DeleteAllRemovesPlainKeysToo) {
    ASSERT_TRUE(SecurePlayerPrefs::Configure(kNistKey, kNistIv));
    PlayerPrefs::SetString("player", "{}");
    SecurePlayerPrefs::SetInt("k", 1);
    // Both kinds of entry share one store, and DeleteAll empties it without telling them apart.
    SecurePlayerPrefs::DeleteAll();
    EXPECT_TRUE(SecurePlayerPrefs::Save());
    EXPECT_TRUE(PlayerPrefs::All().empty());
}

TEST_F(SecurePlayerPrefsTest, TheKeyAndVectorComeFromTheShippedSettings) {
    // Must come before the first use, as no Configure call is made here and IsReady depends on the
    // settings found in this folder.
    engine::Resources::SetDataFolder(DEEPFOLD_SOURCE_DIR "/data");
    engine::DebugLogCapture log;
    ASSERT_TRUE(SecurePlayerPrefs::IsReady());
    SecurePlayerPrefs::SetInt("level", 60);
    EXPECT_EQ(SecurePlayerPrefs::GetInt("level", 0), 60);
    EXPECT_TRUE(log.Lines().empty());
}

// Without a usable setting the store is off: one line, defaults out, nothing in, no built-in key.
TEST_F(SecurePlayerPrefsTest, AMissingOrBadSettingTurnsTheStoreOff) {
    // Serves as the good half in the cases with one bad member, and as the text that must not turn
    // up in the log.
    const std::string goodKey = "00112233445566778899aabbccddeeff";
    // An empty optional means that no file is written. The short key has 30 digits, or 15 bytes;
    // the bad vector has the right length but ends in "gg".
    const std::vector<std::pair<const char*, std::optional<std::string>>> cases{
        {"no settings file", std::nullopt},
        {"not JSON", "{\"secureStorage\": "},
        {"not an object", "[1, 2]"},
        {"no member", R"({"remoteConfig": {}})"},
        {"no iv", R"({"secureStorage": {"key": ")" + goodKey + R"("}})"},
        {"short key", R"({"secureStorage": {"key": "00112233445566778899aabbccddee", "iv": ")" + goodKey + R"("}})"},
        {"iv not hex", R"({"secureStorage": {"key": ")" + goodKey + R"(", "iv": "00112233445566778899aabbccddeegg"}})"},
        {"key a number", R"({"secureStorage": {"key": 12, "iv": ")" + goodKey + R"("}})"},
    };
    for (const auto& [name, settings] : cases) {
        SCOPED_TRACE(name);
        testsupport::TempFolder data("secure-data");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the store reads it.
        if (settings)
            std::ofstream(data.Path() / "settings.json") << *settings;
        engine::Resources::SetDataFolder(data.Path());
        // Drops the state left by the case before, so that the next call reads the new folder.
        SecurePlayerPrefs::Reset();
        engine::DebugLogCapture log;

        SecurePlayerPrefs::SetString("k", "v");
        SecurePlayerPrefs::SetInt("n", 5);
        EXPECT_TRUE(PlayerPrefs::All().empty());
        EXPECT_EQ(SecurePlayerPrefs::GetString("k", "dflt"), "dflt");
        EXPECT_EQ(SecurePlayerPrefs::GetInt("n", 9), 9);
        EXPECT_FALSE(SecurePlayerPrefs::IsReady());
        EXPECT_EQ(SecurePlayerPrefs::Encrypt("k"), "");
        // Six calls met the missing setup, yet only one line appears: the failure is reported
        // once, not on each use.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text.find(goodKey), std::string::npos) << "a key was logged";
    }
}

// Runs a program with its arguments (no shell); its exit status and standard output.
std::pair<int, std::string> RunProgram(const std::vector<std::string>& args) {
    int out[2];
    if (pipe(out) != 0)
        return {-1, ""};
    const pid_t pid = fork();
    // In the child, the pipe's write end becomes standard output. Both original descriptors are
    // then closed, as the copy is enough.
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Reached only if execvp fails. _exit skips the exit handlers and buffered output
        // inherited from the test process; 127 is the shell's usual status for a command not
        // found.
        _exit(127);
    }
    // The parent must give up its write end, or the read loop below would never see the end of the
    // output.
    close(out[1]);
    std::string text;
    char buf[4096];
    ssize_t n;
    // Reads to the end before waiting: a child that fills the pipe blocks until someone reads, so
    // waiting first could hang both.
    while ((n = read(out[0], buf, sizeof buf)) > 0)
        text.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    // For "/bin:/usr/bin" start goes 0, 5, 14 and stops past the size of 13. With no colon left,
    // find gives npos and min turns it into the end of the text. Empty entries are skipped.
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        if (end > start && access((dirs.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// What the game writes is standard: the openssl tool deciphers it with the shipped key and vector.
TEST_F(SecurePlayerPrefsTest, TheOpensslToolReadsWhatTheGameWrote) {
    if (!OnPath("openssl"))
        GTEST_SKIP() << "no openssl program on PATH";
    const fs::path data = DEEPFOLD_SOURCE_DIR "/data";
    std::ifstream in(data / "settings.json");
    // With exceptions off, bad JSON gives a discarded value, which the object check below rejects.
    const auto settings = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(settings.is_object());
    const std::string key = settings["secureStorage"]["key"];
    const std::string iv = settings["secureStorage"]["iv"];
    engine::Resources::SetDataFolder(data);

    const std::string value = "Hello, \xEC\x84\xB8\xEA\xB3\x84 {\"gold\":3} and a text longer than one block";
    SecurePlayerPrefs::SetString("greeting", value);
    const auto [storedKey, storedValue] = OnlyEntry();
    testsupport::TempFolder dir("secure-openssl");
    // Name and value are enciphered with the same key and vector, so one command line reads both.
    for (const auto& [hex, plain] : {std::pair{storedValue, value}, std::pair{storedKey, std::string("greeting")}}) {
        SCOPED_TRACE(plain);
        // The tool expects raw bytes, not the hex text that is stored.
        const auto bytes = Crypto::HexStringToBytes(hex);
        const fs::path file = dir.Path() / "cipher.bin";
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        // -K and -iv pass the key and vector directly as hex, so no password or salt header is
        // involved. The tool removes the padding itself, hence the exact comparison.
        const auto [status, out] =
            RunProgram({"openssl", "enc", "-d", "-aes-128-cbc", "-K", key, "-iv", iv, "-in", file.string()});
        EXPECT_EQ(status, 0);
        EXPECT_EQ(out, plain);
    }
}

}  // namespace
