// Hex text both ways and the standard digests, against published values.
#include "services/util/Crypto.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"

namespace {

using larkspur::fennel::util::Crypto;
using Bytes = Crypto::Bytes;

// Each byte takes two digits, so 0x0a keeps its leading zero and 0x00 is not dropped. The values
// above 0x7f would show a byte treated as signed.
TEST(CryptoTest, BytesBecomeLowerCaseHexPairsInOrder) {
    const std::vector<std::pair<Bytes, std::string>> cases{
        {{}, ""}, {{0x0a}, "0a"}, {{0x00, 0xff, 0x10, 0xab}, "00ff10ab"}};
    for (const auto& [bytes, hex] : cases) {
        SCOPED_TRACE(hex);
        EXPECT_EQ(Crypto::BytesToHexString(bytes), hex);
    }
}

TEST(CryptoTest, HexTextReadsByPairsInEitherCaseAndIgnoresAnOddLastCharacter) {
    // In "0A1" the pair gives 0x0a and the 1 is dropped. The dropped character is not even
    // checked, so "ab!" is accepted, and "7" has no pair at all and gives no bytes.
    const std::vector<std::pair<std::string, Bytes>> cases{
        {"", {}}, {"0a", {0x0a}}, {"0A1", {0x0a}}, {"AbCd", {0xab, 0xcd}}, {"ab!", {0xab}}, {"7", {}}};
    // One capture spans all the cases, so an odd length must not be logged either.
    engine::DebugLogCapture log;
    for (const auto& [hex, bytes] : cases) {
        SCOPED_TRACE(hex);
        EXPECT_EQ(Crypto::HexStringToBytes(hex), bytes);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST(CryptoTest, AnythingButHexDigitsGivesNothingAndOneLine) {
    // One bad digit rejects the whole text: "zz00" does not yield its valid second pair. A sign, a
    // leading space and "0x" are here because common number parsers accept them.
    for (const char* bad : {"0g", "zz00", "-1", " a", "0x"}) {
        SCOPED_TRACE(bad);
        // A new capture for each text keeps the count per case. The Try form is called first and
        // must stay silent, so the one line belongs to HexStringToBytes.
        engine::DebugLogCapture log;
        EXPECT_FALSE(Crypto::TryHexStringToBytes(bad));
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_TRUE(Crypto::HexStringToBytes(bad).empty());
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

TEST(CryptoTest, DigestsAreTheStandardOnes) {
    struct Case {
        std::string text, md5, sha1;
    };
    // The last text is written as escaped UTF-8 bytes, so its digest does not depend on the
    // encoding of the source.
    const std::vector<Case> cases{
        {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6",
         "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12"},
        {"\xEC\xA0\x9C\xEB\xAA\xA9", "df7719e9426c08c25f9ffcbc9e4f73cd", "078b3a1b0a3dc17487beabf5119cf7cdf99489ff"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Crypto::ComputeMD5String(c.text), c.md5);
        EXPECT_EQ(Crypto::ComputeSHA1String(c.text), c.sha1);
        // The same bytes in the other argument type must give the same digests. The raw digests
        // are compared through HexStringToBytes, so these checks rely on it too.
        const Bytes bytes(c.text.begin(), c.text.end());
        EXPECT_EQ(Crypto::ComputeMD5String(bytes), c.md5);
        EXPECT_EQ(Crypto::ComputeMD5(bytes), Crypto::HexStringToBytes(c.md5));
        EXPECT_EQ(Crypto::ComputeSHA1(bytes), Crypto::HexStringToBytes(c.sha1));
    }
    Bytes all(256);
    // The counter is an int because a byte would wrap from 255 to 0 and the loop would never end.
    // The data starts with a zero byte, which must not be taken for the end of the input.
    for (int i = 0; i < 256; ++i)
        all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(Crypto::ComputeSHA1String(all), "4916d6bdb7f78e6803698cab32d1586ea457dfc8");
    EXPECT_EQ(Crypto::ComputeSHA1(all).size(), 20u);
    EXPECT_EQ(Crypto::ComputeMD5(all).size(), 16u);
}

}  // namespace
