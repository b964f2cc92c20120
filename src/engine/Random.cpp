/*
 * Forwards the static calls to one generator, made on first use, and keeps the seeded-run flag.
 */
#include "engine/Random.h"

namespace engine {

Rng& Random::Shared() {
    // Until InitState is called the seed is 0, so early draws repeat from run to run.
    static Rng rng(0);
    return rng;
}
void Random::InitState(uint64_t seed) {
    Shared().Seed(seed);
}
int Random::Range(int lo, int hi) {
    return Shared().Range(lo, hi);
}
float Random::Range(float lo, float hi) {
    return Shared().Range(lo, hi);
}
namespace {
bool gSeededRun = false;
}
void Random::SetSeededRun(bool seeded) {
    gSeededRun = seeded;
}
bool Random::SeededRun() {
    return gSeededRun;
}
float Random::Value() {
    return Shared().Value();
}

}  // namespace engine
