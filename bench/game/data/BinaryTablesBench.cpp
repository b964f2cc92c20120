// Start-up cost of the binary tables: every table the registry loads (Japanese and the sound tables),
// read from the built assets, verified and indexed, against reading and parsing the same rows from their
// JSON sources and indexing them by id.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "game/data/TableReader.h"

namespace {

void Setup() {
    engine::Paths::SetAssetsDir(TQ_ASSETS_DIR);
    engine::Log::SetStderr(false);
}

// The JSON sources of the same tables.
std::vector<std::filesystem::path> JsonSources() {
    std::vector<std::filesystem::path> out;
    for (auto& e :
         std::filesystem::recursive_directory_iterator(std::string(TQ_SOURCE_DIR) + "/content/binary")) {
        if (e.path().extension() != ".json") continue;
        auto stem = e.path().stem().string();
        bool japanese = stem.size() > 4 && stem.compare(stem.size() - 4, 4, "_Jpn") == 0;
        bool shared = e.path().parent_path().filename() == "SoundTable";
        if (japanese || shared) out.push_back(e.path());
    }
    return out;
}

void BM_LoadEveryBinaryTable(benchmark::State& state) {
    Setup();
    TableReader reader;  // without a game manager: the Japanese tables
    size_t rows = 0;
    for (auto _ : state) {
        engine::Resources::ClearCache();  // read the files again each time, as at start-up
        reader.ReadTable();
        reader.ReadEpTable(1);
        reader.ReadQuizTable(true);
        reader.ReadQuizDialogTable(1);
        reader.ReadQuizReviewTable();
        reader.ReadTutorialTable();
        reader.ReadGalleryDataTable();
        reader.ReadMentDataTable();
        reader.ReadTable_BGM();
        reader.ReadTable_Effect_Popup();
        reader.ReadTable_Effect_Block();
        reader.ReadTable_Voice();
        rows = reader.GetAll().size() + reader.GetEpAll().size() + reader.GetQuizAll().size() +
               reader.GetQuizDialogAll().size() + reader.GetQuizReviewAll().size() +
               reader.GetTutorlaAll().size() + reader.GetGalleryAll().size() + reader.GetMentAll().size() +
               reader.GetAllBGM().size() + reader.GetAllEffect_Popup().size() +
               reader.GetAllEffect_Block().size() + reader.GetAllVoice().size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_LoadEveryBinaryTable)->Unit(benchmark::kMicrosecond);

void BM_ParseSameRowsFromJson(benchmark::State& state) {
    auto files = JsonSources();
    size_t rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (auto& file : files) {
            std::ifstream in(file);
            std::stringstream ss;
            ss << in.rdbuf();
            auto doc = nlohmann::json::parse(ss.str());
            std::map<int, const nlohmann::json*> byId;
            const char* key = file.parent_path().filename() == "Dialog" ? "TableIndex" : "index";
            for (auto& row : doc["TableDialogArray"]) byId.emplace(row[key].get<int>(), &row);
            rows += byId.size();
            benchmark::DoNotOptimize(byId);
        }
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ParseSameRowsFromJson)->Unit(benchmark::kMicrosecond);

// Reading every text of every row once, as the players do after loading.
void BM_ReadEveryQuizTalkLine(benchmark::State& state) {
    Setup();
    TableReader reader;  // without a game manager: the Japanese tables
    reader.ReadQuizDialogTable(1);
    for (auto _ : state) {
        size_t bytes = 0;
        for (const auto& row : reader.GetQuizDialogAll())
            bytes += TableText(row->Line()).size() + TableText(row->NameLeft()).size();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ReadEveryQuizTalkLine);

}  // namespace
