// The typed cells the compiler checks our stage sources with are the cells the game reads from the
// tables it wrote: for every shipped map, cell by cell.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "StageCompiler.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "game/data/DataState.h"
#include "game/data/MapTable.h"
#include "game/data/MemoryStageProgressStore.h"

namespace {
// Binary mode hands the bytes over unchanged. A file that cannot be opened gives an empty string,
// as the stream is not checked.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

TEST(ShippedCells, TheCompilersCellsAreTheCellsTheGameLoads) {
    const std::filesystem::path stages = std::filesystem::path(TQ_SOURCE_DIR) / "content" / "stages";
    StageCompiler compiler;
    for (const auto& entry : std::filesystem::directory_iterator(stages / "maps")) {
        if (entry.path().extension() != ".map") continue;
        compiler.AddMap(entry.path().string(), entry.path().stem().string(), ReadAll(entry.path()));
    }
    // The stage list refers to maps by file stem, the name each map was added under above.
    compiler.AddStages((stages / "stages.txt").string(), ReadAll(stages / "stages.txt"));
    compiler.Check();
    ASSERT_TRUE(compiler.Ok()) << compiler.Errors().front();

    ASSERT_TRUE(engine::Settings::Load(std::string(TQ_SOURCE_DIR) + "/config/settings.json"));
    DataState tables;
    MemoryStageProgressStore store;
    engine::LogCapture log;
    ASSERT_TRUE(tables.LoadLevelTables(store));
    // Leaves an empty settings object behind, so tests that run later in this process do not see
    // the shipped settings.
    engine::Settings::Set(nlohmann::json::object());

    // The loop below walks the compiler's maps, so a surplus map in the game's table would show up
    // only in this count.
    ASSERT_EQ(static_cast<size_t>(tables.mMapTable->miCount), compiler.Maps().size());
    for (const StageCompiler::Map& source : compiler.Maps()) {
        const MapData* loaded = tables.mMapTable->Get(source.name);
        ASSERT_NE(loaded, nullptr) << source.name;
        // Sizes must agree before the cells are compared, or the index could run past the end of
        // the loaded cells.
        ASSERT_EQ(loaded->mCells.size(), source.cells.size()) << source.name;
        for (size_t i = 0; i < source.cells.size(); ++i)
            EXPECT_EQ(loaded->mCells[i], source.cells[i]) << source.name << " cell " << i;
    }
}
