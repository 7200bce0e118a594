// Hex text and the standard digests (MD5, SHA-1) for the services layer: cache file names, secure prefs.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace larkspur::fennel::util {

class Crypto {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Every byte as two lower-case hex digits, in order (0x0A gives "0a").
    static std::string BytesToHexString(std::span<const std::uint8_t> value);
    // Byte i from the two characters at 2i, either case; a trailing odd character is ignored.
    // A character that is not a hex digit logs one line and gives an empty array.
    static Bytes HexStringToBytes(std::string_view value);
    // The same without the log line: none when a character is not a hex digit.
    static std::optional<Bytes> TryHexStringToBytes(std::string_view value);

    // 16 and 20 bytes; empty (after one log line) only when the crypto library offers no such digest.
    static Bytes ComputeMD5(std::span<const std::uint8_t> bytes);
    static Bytes ComputeSHA1(std::span<const std::uint8_t> bytes);
    // The digest in lower-case hex, of bytes or of a text's UTF-8 bytes.
    static std::string ComputeMD5String(std::span<const std::uint8_t> bytes);
    static std::string ComputeMD5String(std::string_view text);
    static std::string ComputeSHA1String(std::span<const std::uint8_t> bytes);
    static std::string ComputeSHA1String(std::string_view text);
};

}  // namespace larkspur::fennel::util
