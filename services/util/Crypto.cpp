/*
 * Turns bytes into hex text and back, and computes MD5 and SHA-1 through the functions that
 * CryptoLibrary finds in libcrypto. A digest request goes through Compute with a descriptor
 * fetched on first use; the String forms then pass the bytes on to BytesToHexString. A digest that
 * could not be computed is an empty array, so its hex form is an empty string.
 */
#include "services/util/Crypto.h"

#include "engine/core/Debug.h"
#include "services/util/CryptoLibrary.h"

namespace larkspur::fennel::util {
namespace {

// Fetched once and kept for the life of the process: a fetch is a provider lookup, a digest is not.
const EVP_MD* Digest(const char* name) {
    const CryptoLibrary* lib = CryptoLibrary::Get();
    // CryptoLibrary::Get() has logged this failure itself, so nothing is added here.
    if (!lib)
        return nullptr;
    const EVP_MD* md = lib->MD_fetch(nullptr, name, nullptr);
    if (!md)
        engine::Debug::LogError(std::string("Crypto: the crypto library offers no ") + name);
    return md;
}

const EVP_MD* Md5() {
    // Set on the first call and kept whatever it is: after a failed fetch the null stays, so the
    // fetch is neither tried nor logged again.
    static const EVP_MD* md = Digest("MD5");
    return md;
}

const EVP_MD* Sha1() {
    static const EVP_MD* md = Digest("SHA1");
    return md;
}

Crypto::Bytes Compute(const EVP_MD* md, std::span<const std::uint8_t> bytes) {
    if (!md)
        return {};
    const CryptoLibrary& lib = *CryptoLibrary::Get();  // md came from it
    // The digest is written straight into this buffer, so it must have its full size first: 16
    // bytes for MD5, 20 for SHA-1.
    Crypto::Bytes out(static_cast<std::size_t>(lib.MD_get_size(md)));
    unsigned int size = 0;
    if (lib.Digest(bytes.data(), bytes.size(), out.data(), &size, md, nullptr) != 1)
        return {};
    out.resize(size);
    return out;
}

// A view of the text's own memory, not a copy: the text must outlive the span.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string Crypto::BytesToHexString(std::span<const std::uint8_t> value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(value.size() * 2);
    for (std::uint8_t b : value) {
        // The high half comes first: 0xA7 gives digit 10, 'a', and then digit 7, '7'.
        out += kDigits[b >> 4];
        out += kDigits[b & 0x0f];
    }
    return out;
}

std::optional<Crypto::Bytes> Crypto::TryHexStringToBytes(std::string_view value) {
    // The division drops an odd last character unread: "abc" gives the single byte 0xAB.
    Bytes out(value.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int hi = HexDigit(value[2 * i]);
        const int lo = HexDigit(value[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        // For "3f", hi is 3 and lo is 15, so 48 | 15 gives 63.
        out[i] = static_cast<std::uint8_t>(hi << 4 | lo);
    }
    return out;
}

Crypto::Bytes Crypto::HexStringToBytes(std::string_view value) {
    if (auto bytes = TryHexStringToBytes(value))
        return std::move(*bytes);
    engine::Debug::LogError("Crypto: HexStringToBytes() was given a character that is not a hex digit");
    return {};
}

Crypto::Bytes Crypto::ComputeMD5(std::span<const std::uint8_t> bytes) { return Compute(Md5(), bytes); }
Crypto::Bytes Crypto::ComputeSHA1(std::span<const std::uint8_t> bytes) { return Compute(Sha1(), bytes); }

std::string Crypto::ComputeMD5String(std::span<const std::uint8_t> bytes) { return BytesToHexString(ComputeMD5(bytes)); }
std::string Crypto::ComputeMD5String(std::string_view text) { return ComputeMD5String(AsBytes(text)); }
std::string Crypto::ComputeSHA1String(std::span<const std::uint8_t> bytes) {
    return BytesToHexString(ComputeSHA1(bytes));
}
std::string Crypto::ComputeSHA1String(std::string_view text) { return ComputeSHA1String(AsBytes(text)); }

}  // namespace larkspur::fennel::util
