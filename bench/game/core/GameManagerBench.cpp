// The hub's accessor, called everywhere in the game, with a scene of 5,000 live objects.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/GameManager.h"
#include "support/BenchDataDir.h"

namespace {

void BM_Instance100000With5000Objects(benchmark::State& state) {
    engine::Log::SetStderr(false);
    BenchDataDir data;  // the manager's profile goes there, not into the player's folder
    engine::Engine eng;
    for (int r = 0; r < 50; ++r) {
        engine::GameObject* root = engine::GameObject::Create("Root" + std::to_string(r));
        for (int c = 0; c < 99; ++c) engine::GameObject::Create("Child" + std::to_string(c), root);
    }
    GameManager::Instance();  // the first access makes it
    state.counters["objects"] = static_cast<double>(eng.ObjectCount());
    for (auto _ : state) {
        GameManager* last = nullptr;
        for (int i = 0; i < 100000; ++i) {
            last = GameManager::Instance();
            benchmark::DoNotOptimize(last);
        }
    }
}
BENCHMARK(BM_Instance100000With5000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
