// Start-up load of the level tables: every map row pulls in and deals out its cell file.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "game/data/MapTable.h"
#include "game/data/MemoryStageProgressStore.h"
#include "game/data/StageTable.h"
#include "platform/Crypto.h"

namespace {

// Eight characters, the size DES takes for a key and for its initial vector. BM_Load1000Stages
// hands the same value to both tables, which must match what Encipher used or the rows would not
// decipher.
const std::string kKey = "B3nchKy!";

using MemoryStore = MemoryStageProgressStore;

engine::Bytes Encipher(const std::string& plain) {
    engine::Bytes out;
    platform::Crypto::DesCbcEncrypt(kKey, kKey, engine::Bytes(plain.begin(), plain.end()), out);
    return out;
}

// Nine board rows of five lines each, the layers of a row one after another: 45 lines of nine
// tab-separated values.
std::string CellFile() {
    std::string out;
    for (int y = 0; y < 9; ++y) {
        for (int l = 0; l < 5; ++l) {
            for (int x = 0; x < 9; ++x) {
                // Layer 3 holds the index of the cell one row down, so x = 2, y = 1 gives 2 + 9 +
                // 9 = 20. The bottom row gives 81 to 89, past the last cell, 80.
                out += l == 3 ? std::to_string(x + 9 * y + 9) : l == 1 ? "1" : "0";
                out += x == 8 ? "\n" : "\t";
            }
        }
    }
    return out;
}

// The shipped stages, from the built assets.
void BM_LoadShippedLevelTables(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Paths::SetAssetsDir(TQ_ASSETS_DIR);
    engine::Settings::Load(std::string(TQ_SOURCE_DIR) + "/config/settings.json");
    for (auto _ : state) {
        // Without this, iterations after the first could be served from the cache and would not
        // measure the file reads.
        engine::Resources::ClearCache();
        MapTable maps;
        maps.LoadFile(TextAsset::Load("Table/MapData_Kor"));
        MemoryStore store;
        int maxStage = 0;
        std::vector<std::string> stars, clears;
        StageTable stages(maps, {store, maxStage, stars, clears});
        stages.LoadFile(TextAsset::Load("Table/StageData_Kor"));
        benchmark::DoNotOptimize(maxStage);
    }
}
BENCHMARK(BM_LoadShippedLevelTables)->Unit(benchmark::kMillisecond);

// A full game's worth: 1,000 single-map stages, cell files already in memory (deciphering included).
void BM_Load1000Stages(benchmark::State& state) {
    engine::Log::SetStderr(false);
    const int n = 1000;
    std::string mapRows, stageRows;
    std::map<std::string, engine::Bytes> cells;
    // Enciphered once, outside the timed loop, and stored under every map's path.
    const engine::Bytes cell = Encipher(CellFile());
    for (int i = 1; i <= n; ++i) {
        const std::string name = "m" + std::to_string(i);
        mapRows += name + "\t20\t1\t0\t0\t0\t500\t0\t0\t0\t0\t2000\t1\t1\t1\t1\t1\t0\t0\n";
        // The name ties three things together: the map row, this stage row and the cell file's
        // key, such as Table/m1_Kor for stage 1.
        stageRows += std::to_string(i) + "\t0\t0\t1\t" + name + "\t\t\t\t\t\t1\t0\t0\t0\t0\t0\t0\t0\t0\n";
        cells["Table/" + name + "_Kor"] = cell;
    }
    const engine::Bytes mapTable = Encipher(mapRows), stageTable = Encipher(stageRows);
    for (auto _ : state) {
        MapTable maps(kKey, [&](std::string_view path) {
            // Answers the map table's request for a cell file from memory. A path not in the map
            // makes at() throw, so the keys built above must match the paths requested.
            return TextAsset::FromBytes(std::string(path), cells.at(std::string(path)));
        });
        maps.LoadFile(TextAsset::FromBytes("Table/MapData_Kor", mapTable));
        MemoryStore store;
        int maxStage = 0;
        std::vector<std::string> stars, clears;
        StageTable stages(kKey, maps, {store, maxStage, stars, clears});
        stages.LoadFile(TextAsset::FromBytes("Table/StageData_Kor", stageTable));
        // Stage numbers run from 1 to n, so the highest one loaded has to be 1000.
        if (maxStage != n) state.SkipWithError("stages missing");
    }
}
BENCHMARK(BM_Load1000Stages)->Unit(benchmark::kMillisecond);

}  // namespace
