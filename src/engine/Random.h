#pragma once
#include <cstdint>
#include <vector>

#include "engine/Rng.h"

namespace engine {

// The game's shared random generator (one Rng). `--seed` seeds it at start; the engine reseeds it when
// it is made with a seed. Integer ranges include the lower and exclude the upper bound.
//
//   int colour = engine::Random::Range(0, 6);
//   engine::Random::InitState(seed);
class Random {
  public:
    static void InitState(uint64_t seed);
    static int Range(int lo, int hi);
    static float Range(float lo, float hi);
    static float Value();
    template <typename T>
    static void Shuffle(std::vector<T>& items) {
        Shared().Shuffle(items);
    }
    static Rng& Shared();
    // The run was given its seed (`--seed`, the tests): whatever would reseed from the clock draws
    // the new seed from the generator instead, so the run replays.
    static void SetSeededRun(bool seeded);
    static bool SeededRun();
};

}  // namespace engine
