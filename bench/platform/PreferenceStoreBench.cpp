#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/PreferenceStore.h"

namespace {

std::filesystem::path FreshFile(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / "tq-bench-prefs";
    std::filesystem::create_directories(dir);
    auto file = dir / name;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    return file;
}

// One profile value with its check entry and key index, committed together, as the game writes them.
void IntWritesWithCompanions(benchmark::State& state) {
    const int writes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        platform::PreferenceStore store;
        store.Open(FreshFile("writes.db"));
        state.ResumeTiming();
        for (int i = 0; i < writes; ++i) {
            const std::string key = "miStarNum_" + std::to_string(i % 500);
            store.Commit(platform::PreferenceStore::Batch()
                             .SetInt(key, i)
                             .SetString(key + "_encryption_check", "0123456789abcdef0123456789abcdef")
                             .SetInt(key + "_used_key", i % 143));
        }
    }
    state.SetItemsProcessed(state.iterations() * writes);
}
BENCHMARK(IntWritesWithCompanions)->Arg(10000)->Unit(benchmark::kMillisecond);

// Start-up: open the store and read a whole profile of 200 keys (each with its two companions).
void ReadProfileAtStartUp(benchmark::State& state) {
    const auto file = FreshFile("profile.db");
    {
        platform::PreferenceStore store;
        store.Open(file);
        for (int i = 0; i < 200; ++i) {
            const std::string key = "key_" + std::to_string(i);
            store.Commit(platform::PreferenceStore::Batch()
                             .SetInt(key, i)
                             .SetString(key + "_encryption_check", "0123456789abcdef0123456789abcdef")
                             .SetInt(key + "_used_key", i % 143));
        }
        store.Save();
    }
    for (auto _ : state) {
        platform::PreferenceStore store;
        store.Open(file);
        long sum = 0;
        for (int i = 0; i < 200; ++i) {
            const std::string key = "key_" + std::to_string(i);
            sum += store.GetInt(key) + store.GetInt(key + "_used_key") +
                   static_cast<long>(store.GetString(key + "_encryption_check").size());
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(ReadProfileAtStartUp)->Unit(benchmark::kMicrosecond);

}  // namespace
