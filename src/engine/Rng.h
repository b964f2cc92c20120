#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// A fully specified random generator: xoshiro256** seeded through splitmix64, with our own bounded
// integers (Lemire's multiply-and-reject) and Fisher-Yates shuffle, so one seed gives the same numbers
// with every compiler and standard library.
//
//   Rng rng(42);
//   int i = rng.Range(0, 6);      // 0..5: lower bound included, upper excluded
//   float f = rng.Range(0.f, 1.f); // [lo, hi)
//   rng.Shuffle(list);
class Rng {
  public:
    explicit Rng(uint64_t seed = 0) { Seed(seed); }

    void Seed(uint64_t seed);
    uint64_t NextU64();
    uint32_t NextU32() { return static_cast<uint32_t>(NextU64() >> 32); }
    // Uniform in [0, bound); 0 when bound is 0.
    uint32_t Below(uint32_t bound);
    // Uniform in [lo, hi); lo when hi <= lo.
    int Range(int lo, int hi);
    // Uniform in [0, 1) with 24 bits of precision.
    float Value();
    // lo + (hi - lo) * Value().
    float Range(float lo, float hi);

    template <typename T>
    void Shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i) {
            size_t j = Below(static_cast<uint32_t>(i));
            std::swap(items[i - 1], items[j]);
        }
    }

  private:
    uint64_t s_[4];
};

}  // namespace engine
