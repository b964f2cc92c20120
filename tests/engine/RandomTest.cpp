/*
 * Checks the random generator at two levels. Rng is tested alone for pinned outputs, range bounds,
 * evenness and shuffling, with fixed seeds so that a result repeats from run to run. The shared
 * engine::Random is tested through whole engine runs, where Drawer components write their draws to
 * a trace and the traces of two runs are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Rng.h"

using engine::Rng;

TEST(Random, TheGeneratorIsPinnedToItsDefinition) {
    // xoshiro256** over splitmix64(0): the first outputs are fixed for every platform and library.
    Rng rng(0);
    EXPECT_EQ(rng.NextU64(), 0x99EC5F36CB75F2B4ull);
    EXPECT_EQ(rng.NextU64(), 0xBF6E1F784956452Aull);
    Rng seeded(12345);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(seeded.Range(0, 6));
    Rng again(12345);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(again.Range(0, 6), draws[i]);
}

TEST(Random, IntegerRangesIncludeTheLowerAndExcludeTheUpperBound) {
    struct Case {
        int lo, hi;
    };
    Rng rng(7);
    // The last case is 2^32 - 1 values wide, more than an int can hold, so it catches a width
    // computed in int.
    for (Case c : {Case{0, 1}, Case{0, 6}, Case{-3, 3}, Case{1, 4}, Case{-2147483647 - 1, 2147483647}}) {
        int seenLo = 0;
        for (int i = 0; i < 2000; ++i) {
            int v = rng.Range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LT(v, c.hi);
            seenLo += v == c.lo;
        }
        // Widened before subtracting, since the widest case would overflow int. That case is also
        // skipped here because 2000 draws would hardly ever hit its lowest value.
        if (int64_t(c.hi) - c.lo <= 6) {
            EXPECT_GT(seenLo, 0) << c.lo << ".." << c.hi;
        }
    }
    // An empty or reversed range gives back the lower bound.
    EXPECT_EQ(rng.Range(5, 5), 5);
    EXPECT_EQ(rng.Range(5, 2), 5);
}

TEST(Random, BoundedDrawsAreEven) {
    Rng rng(99);
    std::map<int, int> counts;
    const int n = 60000;
    for (int i = 0; i < n; ++i) ++counts[rng.Range(0, 6)];
    ASSERT_EQ(counts.size(), 6u);
    // Each value is expected 10000 times and may be off by 1000.
    for (auto& [v, c] : counts) EXPECT_NEAR(c, n / 6, n / 6 / 10) << v;
}

TEST(Random, FloatsStayInTheirRange) {
    Rng rng(3);
    float lo = 1, hi = 0;
    for (int i = 0; i < 10000; ++i) {
        float v = rng.Value();
        ASSERT_GE(v, 0.f);
        ASSERT_LT(v, 1.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        float r = rng.Range(-2.f, 3.f);
        ASSERT_GE(r, -2.f);
        ASSERT_LT(r, 3.f);
    }
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
}

TEST(Random, ShuffleIsAPermutationFixedBySeed) {
    std::vector<int> a(20), b;
    for (int i = 0; i < 20; ++i) a[i] = i;
    b = a;
    Rng r1(5), r2(5);
    r1.Shuffle(a);
    r2.Shuffle(b);
    EXPECT_EQ(a, b);
    auto sorted = a;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(sorted[i], i);
    std::vector<int> identity(20);
    for (int i = 0; i < 20; ++i) identity[i] = i;
    // Without this, a shuffle that moved nothing would pass the checks above.
    EXPECT_NE(a, identity);
}

namespace {

// Draws from the shared generator in Update and in routines with random waits; every draw is traced.
struct Drawer : engine::Component {
    // Must be set before the first Update or the end of the first wait, as both write through it
    // unchecked.
    std::vector<std::string>* trace = nullptr;
    void Start() override { StartCoroutine("roll", Roll()); }
    void Update() override {
        if (engine::Random::Range(0, 10) == 0) trace->push_back(GetGameObject()->Name() + " hit");
    }
    engine::Routine Roll() {
        for (;;) {
            co_await engine::WaitForSeconds(engine::Random::Range(0.f, 0.5f));
            trace->push_back(GetGameObject()->Name() + " roll " +
                             std::to_string(engine::Random::Range(0, 100)) + " @" +
                             std::to_string(engine::Time::FrameCount()));
        }
    }
};

std::vector<std::string> TracedRun(uint64_t seed, int frames) {
    std::vector<std::string> trace;
    // The fixed clock keeps frame times independent of real time, which the random waits rely on
    // to end on the same frame. The engine is declared after the trace, so it is destroyed first,
    // while the components' pointers are still valid.
    engine::Engine engine(engine::Clock::Fixed(), seed);
    for (int i = 0; i < 5; ++i)
        engine::GameObject::Create("D" + std::to_string(i))->AddComponent<Drawer>()->trace = &trace;
    engine.RunFrames(frames);
    return trace;
}

}  // namespace

TEST(Random, AFixedStepRunWithTheSameSeedIsIdentical) {
    auto first = TracedRun(42, 600);
    auto second = TracedRun(42, 600);
    // Two empty traces would also compare equal, so the run must have recorded plenty.
    EXPECT_GT(first.size(), 100u);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, TracedRun(43, 600));
}
