// A value kept in memory only in masked form, so a memory scanner does not find it by its value.
#pragma once
#include <array>
#include <bit>
#include <cstdint>
#include <mutex>
#include <random>
#include <type_traits>

namespace larkspur::fennel::util {

template <class T>
concept SecureValueType = std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, std::int64_t> ||
                          std::is_same_v<T, float> || std::is_same_v<T, double>;

template <SecureValueType T>
class SecureVariable {
public:
    static constexpr int ValueSize = sizeof(T);
    using Bytes = std::array<std::uint8_t, sizeof(T)>;

    SecureVariable() : SecureVariable(T{}) {}
    SecureVariable(T value) { Set(value); }  // NOLINT: converts from T as the plain value would

    // data = bytes ^ mask1 ^ mask2, with both masks drawn afresh on every Set.
    void Set(T value) {
        const Bytes bytes = GetBytes(value);
        NewMask(mask1_);
        NewMask(mask2_);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            data_[i] = bytes[i] ^ mask1_[i] ^ mask2_[i];
    }

    T Get() const {
        Bytes bytes;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = data_[i] ^ mask1_[i] ^ mask2_[i];
        return ToValue(bytes);
    }

    operator T() const { return Get(); }  // NOLINT: reads as the plain value would
    SecureVariable& operator=(T value) {
        Set(value);
        return *this;
    }

    static Bytes GetBytes(T value) {
        if constexpr (std::is_same_v<T, bool>)
            return Bytes{static_cast<std::uint8_t>(value ? 1 : 0)};
        else
            return std::bit_cast<Bytes>(value);
    }
    static T ToValue(const Bytes& bytes) {
        if constexpr (std::is_same_v<T, bool>)
            return bytes[0] != 0;
        else
            return std::bit_cast<T>(bytes);
    }

private:
    // One generator for every variable of this T; masks are not secrets of the game's logic, so
    // they come from the system's entropy rather than the game's seeded generators.
    static void NewMask(Bytes& mask) {
        static std::mutex mutex;
        static std::mt19937 random{std::random_device{}()};
        std::lock_guard lock(mutex);
        for (auto& b : mask)
            b = static_cast<std::uint8_t>(random() & 0xFF);
    }

    Bytes data_{};
    Bytes mask1_{};
    Bytes mask2_{};
};

}  // namespace larkspur::fennel::util
