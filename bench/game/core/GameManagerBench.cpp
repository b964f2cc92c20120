// The hub's accessor, called everywhere in the game, with a scene of 5,000 live objects.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "game/core/GameManager.h"

namespace {

// A data folder of its own for the run, removed at the end.
struct BenchDataDir {
    std::filesystem::path path, previous = engine::Paths::DataDir();
    BenchDataDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tq-bench-XXXXXX").string();
        if (char* made = ::mkdtemp(tmpl.data())) path = made;
        engine::Paths::SetDataDir(path);
    }
    ~BenchDataDir() {
        engine::Paths::SetDataDir(previous);
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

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
