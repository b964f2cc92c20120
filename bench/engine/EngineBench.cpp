/*
 * Builds a tree of objects with updating components and endless routines, then times single engine
 * frames over it. The benchmark's two arguments set how many objects and routines there are.
 * Nothing is created or ended while the timing runs, so the population stays the same from frame
 * to frame.
 */
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

// Per-frame cost of the engine: 2,000 live objects (a tree of 40 parents with 49 children each, every
// one with an updating component) and 500 running routines, half waiting frame by frame and half on
// scaled-time waits.
namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += engine::Time::DeltaTime(); }
    void LateUpdate() override {
        if (angle > 360) angle -= 360;
    }
};

struct Runner : engine::Component {
    int ticks = 0;
    engine::Routine EveryFrame() {
        for (;;) {
            co_await engine::NextFrame();
            ++ticks;
        }
    }
    engine::Routine EveryTenth() {
        for (;;) {
            co_await engine::WaitForSeconds(0.1);
            ++ticks;
        }
    }
};

void BM_EngineFrame(benchmark::State& state) {
    engine::Log::SetStderr(false);
    const int objects = static_cast<int>(state.range(0));
    const int routines = static_cast<int>(state.range(1));
    engine::Engine eng;
    std::vector<Runner*> runners;
    int made = 0;
    for (int p = 0; made < objects; ++p) {
        auto* parent = engine::GameObject::Create("Parent" + std::to_string(p));
        parent->AddComponent<Spinner>();
        ++made;
        // Parents count as objects too: 2,000 makes 40 groups of 50, and the check on made can cut
        // the last group short.
        for (int c = 0; c < 49 && made < objects; ++c, ++made) {
            auto* child = engine::GameObject::Create("Child" + std::to_string(c), parent);
            child->AddComponent<Spinner>();
            // Only children carry a Runner: for 500 routines, the 490 under the first ten parents
            // and ten under the eleventh.
            if (static_cast<int>(runners.size()) < routines) runners.push_back(child->AddComponent<Runner>());
        }
    }
    for (size_t i = 0; i < runners.size(); ++i) {
        auto* r = runners[i];
        // Even indices wait on time and odd ones on the next frame, which splits 500 into 250 of
        // each.
        r->StartCoroutine("tick", i % 2 ? r->EveryFrame() : r->EveryTenth());
    }
    // Runs untimed, so work done only in the first frames stays out of the figure.
    eng.RunFrames(2);
    for (auto _ : state) eng.RunFrame();
    state.counters["objects"] = static_cast<double>(eng.ObjectCount());
    state.counters["routines"] = eng.Routines().Count();
}

}  // namespace

BENCHMARK(BM_EngineFrame)->Args({2000, 500})->Args({200, 50})->Unit(benchmark::kMicrosecond);
