// Seeded uniform random numbers, the same sequence on every platform for the same seed.
#pragma once
#include <cstdint>
#include <optional>

namespace engine {

// Where generators made without a seed get theirs: the clock in normal play, or a
// deterministic sequence derived from the current engine's master seed (`--seed`,
// EngineDef::masterSeed), handed out in creation order. A generator made on a thread without an
// engine is seeded from the clock.
class SeedSource {
public:
    static void SetMasterSeed(std::optional<std::uint64_t> seed);
    static std::optional<std::uint64_t> MasterSeed();
    static std::uint64_t NextSeed();
};

class Random {
public:
    Random();                                  // seed from SeedSource
    explicit Random(std::uint64_t seed);

    // Uniform in 0 … max−1; 0 when max ≤ 1.
    int Next(int max);
    // Uniform in min … max−1; min when max ≤ min.
    int Next(int min, int max);
    // Uniform in [0, 1).
    double NextDouble();

    std::uint64_t Seed() const { return seed_; }

private:
    std::uint64_t NextBits();
    std::uint64_t Below(std::uint64_t bound);  // uniform in 0 … bound−1, bound > 0

    std::uint64_t seed_;
    std::uint64_t s_[4];
};

}  // namespace engine
