/*
 * Generates random numbers with xoshiro256**, whose four state words are filled from one seed by
 * splitmix64. Generators made without a seed ask NextSeed, which advances the engine's
 * SeedSequence when a master seed is set and otherwise mixes the clock with a counter. Integer
 * ranges go through Below, while NextDouble scales the raw bits itself.
 */
#include "engine/core/Random.h"

#include <atomic>
#include <chrono>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// Advances x in place, so repeated calls on the same variable give successive values of one
// sequence.
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// The deterministic sequence of one engine, from its def's master seed.
struct SeedSequence {
    explicit SeedSequence(Engine& e) : state(e.def().masterSeed.value_or(0)) {}
    std::uint64_t state;  // splitmix state
};

std::uint64_t ClockSeed() {
    // Two generators made in the same clock tick, on any threads, must still differ.
    static std::atomic<std::uint64_t> salt{0};
    std::uint64_t x = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                      (++salt * 0x9E3779B97F4A7C15ull);
    return SplitMix64(x);
}

}  // namespace

void SeedSource::SetMasterSeed(std::optional<std::uint64_t> seed) {
    Engine& e = Engine::Required("SeedSource::SetMasterSeed");
    e.def().masterSeed = seed;
    // SeedSequence reads the def only when it is constructed, so an existing one must be reset
    // here. Setting the same seed again restarts the sequence.
    e.Service<SeedSequence>().state = seed.value_or(0);
}

std::optional<std::uint64_t> SeedSource::MasterSeed() {
    return Engine::Required("SeedSource::MasterSeed").def().masterSeed;
}

std::uint64_t SeedSource::NextSeed() {
    Engine* e = Engine::Current();
    if (!e || !e->def().masterSeed)
        return ClockSeed();
    return SplitMix64(e->Service<SeedSequence>().state);
}

Random::Random() : Random(SeedSource::NextSeed()) {}

Random::Random(std::uint64_t seed) : seed_(seed) {
    std::uint64_t x = seed;
    for (auto& word : s_)
        word = SplitMix64(x);
}

std::uint64_t Random::NextBits() {
    // xoshiro256**
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

std::uint64_t Random::Below(std::uint64_t bound) {
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % bound);
    std::uint64_t r;
    do
        r = NextBits();
    while (r >= limit);
    return r % bound;
}

int Random::Next(int max) { return max <= 1 ? 0 : static_cast<int>(Below(static_cast<std::uint64_t>(max))); }

int Random::Next(int min, int max) {
    if (max <= min)
        return min;
    // Widened to 64 bits because the difference can overflow an int: the full int range gives
    // 4294967295.
    const std::uint64_t range = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(Below(range)));
}

// The top 53 bits fit a double exactly, so the largest result is 1 − 2^-53 and never rounds up to
// 1.
double Random::NextDouble() { return static_cast<double>(NextBits() >> 11) * 0x1.0p-53; }

}  // namespace engine
