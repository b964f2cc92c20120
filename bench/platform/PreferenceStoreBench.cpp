#include <benchmark/benchmark.h>
#include <sqlite3.h>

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

// A profile of 200 keys, each with its two companions (600 entries), folded into the file.
std::filesystem::path MakeProfile() {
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
    return file;
}

// Start-up: open the store (which runs the full integrity check) and read the whole profile.
void ReadProfileAtStartUp(benchmark::State& state) {
    const auto file = MakeProfile();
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

// The check alone, on an open connection to that profile: the full one the store runs at start-up
// (arg 1) against the quick one (arg 0).
void IntegrityCheckOfProfile(benchmark::State& state) {
    const auto file = MakeProfile();
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const char* sql = state.range(0) ? "PRAGMA integrity_check" : "PRAGMA quick_check";
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
}
BENCHMARK(IntegrityCheckOfProfile)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
