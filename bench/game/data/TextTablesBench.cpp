// Text tables: loading and deciphering a 5,000-row message table, and 100,000 message lookups through LM.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/core/GameManager.h"
#include "game/data/LM.h"
#include "game/data/MessageTable.h"
#include "platform/Crypto.h"
#include "support/BenchDataDir.h"

namespace {

const std::string kKey = "B3nchKey";
constexpr int kRows = 5000;
constexpr int kLookups = 100000;

// Both the table's rows and the lookups take their ids from here, so every lookup names a row that
// exists.
std::string Id(int i) {
    return "Popup_Bench_Message_" + std::to_string(i);
}

// A message table of kRows rows with texts of some 60 bytes, one line break marker each.
const TextAsset& MessageAsset() {
    // Built on the first call and kept for the whole run, so both benchmarks share one enciphered
    // table and neither times its making.
    static const TextAsset asset = [] {
        std::string plain;
        for (int i = 0; i < kRows; ++i)
            plain +=
                Id(i) + "\tThe quill wrote line " + std::to_string(i) + " of the story[n]and|kept going.\n";
        engine::Bytes cipher;
        platform::Crypto::DesCbcEncrypt(kKey, kKey, engine::Bytes(plain.begin(), plain.end()), cipher);
        return TextAsset::FromBytes("Table/Message_Bench", std::move(cipher));
    }();
    return asset;
}

void BM_LoadMessageTable5000(benchmark::State& state) {
    engine::Log::SetStderr(false);
    const TextAsset& asset = MessageAsset();
    for (auto _ : state) {
        // A fresh table each time, so the row count checked below comes from this load alone.
        MessageTable table(kKey);
        if (!table.LoadFile(asset) || table.miCount != kRows) state.SkipWithError("the table did not load");
        benchmark::DoNotOptimize(table.miCount);
    }
    state.counters["rows"] = kRows;
    state.counters["bytes"] = static_cast<double>(asset.mBytes->size());
}
BENCHMARK(BM_LoadMessageTable5000)->Unit(benchmark::kMillisecond);

void BM_GetMsg100000(benchmark::State& state) {
    engine::Log::SetStderr(false);
    // Declared before the engine, so it is destroyed after it and the folder outlasts the engine's
    // shutdown.
    BenchDataDir data;  // the manager's profile goes there, not into the player's folder
    engine::Engine eng;
    GameManager& gm = *GameManager::Instance();
    gm.mCountryStr = "En";
    gm.mMessageTable_Eng = std::make_unique<MessageTable>(kKey);
    // An error set before the loop keeps its body from running, so no lookups are timed against a
    // table that failed to load.
    if (!gm.mMessageTable_Eng->LoadFile(MessageAsset())) state.SkipWithError("the table did not load");
    std::vector<std::string> ids;
    // 7919 shares no factor with 5000, so the stride jumps about (rows 0, 2919, 838) and meets
    // every row once per 5000 steps, 20 times in all. The largest product, about 792 million,
    // still fits an int.
    for (int i = 0; i < kLookups; ++i) ids.push_back(Id((i * 7919) % kRows));
    for (auto _ : state) {
        size_t total = 0;
        for (const auto& id : ids) total += LM::GetMsg(id).size();
        benchmark::DoNotOptimize(total);
    }
    state.counters["lookups"] = kLookups;
}
BENCHMARK(BM_GetMsg100000)->Unit(benchmark::kMillisecond);

}  // namespace
