/*
 * Expands one 64-bit seed into four state words and derives every draw from them through NextU64.
 * The other methods only reshape its bits, so one extra or missing call shifts all later results
 * for that seed.
 */
#include "engine/Rng.h"

namespace engine {
namespace {
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Rng::Seed(uint64_t seed) {
    uint64_t x = seed;
    for (auto& s : s_) s = SplitMix64(x);
}

uint64_t Rng::NextU64() {
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

uint32_t Rng::Below(uint32_t bound) {
    if (bound == 0) return 0;
    uint64_t m = uint64_t(NextU32()) * bound;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < bound) {
        // Equals 2^32 mod bound, the number of low values to redraw so that each result is equally
        // likely: for bound 6 it is 4, so low 0 to 3 draws again.
        const uint32_t threshold = static_cast<uint32_t>(-bound) % bound;
        while (low < threshold) {
            m = uint64_t(NextU32()) * bound;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

int Rng::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo);
    return static_cast<int>(static_cast<int64_t>(lo) + Below(span));
}

float Rng::Value() {
    return static_cast<float>(NextU64() >> 40) * (1.0f / 16777216.0f);
}

float Rng::Range(float lo, float hi) {
    const float v = lo + (hi - lo) * Value();
    // Rounding can lift v to hi itself, which the half-open range excludes.
    return v < hi || hi <= lo ? v : lo;
}

}  // namespace engine
