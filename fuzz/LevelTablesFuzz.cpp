// The level tables as the game loads them (DataState::LoadLevelTables): the input is the map rows, a NUL,
// the stage rows, a NUL and a cell file, all plain text; each is enciphered into a scratch assets folder,
// the cell file under every map name the map rows give. Checked after any load, good or failed: the kept
// stages, miMaxStageNo and the per-stage lists agree (lists of miMaxStageNo entries from the stored
// values, the last stage kept, none past a number no row read holds); every kept stage and map keeps
// the level rules; every kept map's typed cells agree with its text layers, read here apart from the
// game's readers, and keep the ranges of their layers; a stage refused for a refused map gives that
// map's reason; the load result is the two tables' results.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "game/data/DataState.h"
#include "game/data/LevelCheck.h"
#include "game/data/MapTable.h"
#include "game/data/MemoryStageProgressStore.h"
#include "game/data/StageTable.h"

namespace {

using fuzzsupport::Fail;

std::string gKey;
std::filesystem::path gTable;  // the scratch assets' Table folder

using MemoryStore = MemoryStageProgressStore;

void WriteTable(const std::string& name, std::string_view plain) {
    const auto bytes = fuzzsupport::Encipher(gKey, plain);
    fuzzsupport::WriteFile(gTable / (name + ".tbl"), bytes.data(), bytes.size());
}

TextLineList Lines(std::string_view plain) {
    TextLineList lines;
    TextParse::ParseText(plain, lines);
    return lines;
}

// The numbers of the stage rows the stage table reads: the rows before the first short one or the first
// with a non-integer where it reads an integer.
std::set<int> NumbersRead(std::string_view stagesPlain) {
    std::set<int> numbers;
    for (const TextFields& line : Lines(stagesPlain)) {
        const auto& f = line.All();
        if (f.size() < 19) break;
        int number = 0, value = 0;
        bool ints = TextParse::ParseInt(f[0], number);
        for (size_t c = 1; c < 19 && ints; ++c) {
            if (c < 4 || c >= 10) ints = TextParse::ParseInt(f[c], value);
        }
        if (!ints) break;
        numbers.insert(number);
    }
    return numbers;
}

// Whether a typed cell holds what its five text codes say, each integer read on its own.
std::string Disagreement(const MapData& map, int i) {
    const MapCell& cell = map.mCells[static_cast<size_t>(i)];
    const size_t at = static_cast<size_t>(i);
    const auto is = [](const std::string& text, int want) {
        int v = 0;
        return TextParse::ParseInt(text, v) && v == want;
    };
    if (!is(map.maBlock[at], cell.block)) return "block";
    if (!is(map.maBTile[at], cell.back)) return "back tile";
    if (!is(map.maFTile[at], cell.front)) return "front tile";
    if (!is(map.maTimeBomb[at], cell.timeBomb)) return "time bomb";
    const std::string& dir = map.maDir[at];
    const size_t us = dir.find('_');
    if (us == std::string::npos) {
        if (!is(dir, cell.dir.next) || cell.dir.noCreate || cell.dir.mapLink) return "direction";
    } else {
        const std::string head = dir.substr(0, us), tail = dir.substr(us + 1);
        const bool never = head == "x";
        if (!is(tail, cell.dir.next) || cell.dir.noCreate != never || cell.dir.mapLink == never ||
            (!never && !is(head, cell.dir.link)))
            return "direction";
    }
    return {};
}

// Whether a typed cell keeps the ranges of its layers.
bool InRange(const MapCell& c) {
    const bool blockKind = c.block >= 0 && c.block <= LevelCheck::kMaxBlockType &&
                           !(c.block >= 45 && c.block <= 47) && c.block != 49;
    const auto tile = [](int t) { return t >= 0 && t <= LevelCheck::kMaxTileType; };
    const bool link = !c.dir.mapLink || (c.dir.link >= 0 && c.dir.link < LevelCheck::kCellsPerMap);
    return blockKind && tile(c.back) && tile(c.front) && link && c.timeBomb >= 0 &&
           !(c.dir.noCreate && c.dir.mapLink);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gKey = fuzzsupport::LoadSettings();
    const auto scratch = fuzzsupport::ScratchFolder("tq-fuzz-levels");
    gTable = scratch / "Table";
    std::filesystem::create_directories(gTable);
    engine::Paths::SetAssetsDir(scratch);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view parts[3];
    size_t pos = 0;
    for (int i = 0; i < 3 && pos <= input.size(); ++i) {
        const size_t nul = i < 2 ? input.find('\0', pos) : std::string_view::npos;
        parts[i] = input.substr(pos, nul == std::string_view::npos ? std::string_view::npos : nul - pos);
        pos = nul == std::string_view::npos ? input.size() + 1 : nul + 1;
    }

    fuzzsupport::ClearFolder(gTable);
    engine::Resources::ClearCache();
    WriteTable("MapData_Kor", parts[0]);
    WriteTable("StageData_Kor", parts[1]);
    std::set<std::string> names;
    for (const TextFields& line : Lines(parts[0])) {
        const std::string& name = line.All().front();
        if (names.size() >= 32 || !LevelCheck::MapName(name).empty() || name == "MapData" ||
            name == "StageData")
            continue;
        if (names.insert(name).second) WriteTable(name + "_Kor", parts[2]);
    }

    MemoryStore store;
    store.SetStars(1, 3);
    store.SetStars(3, 1);
    store.SetClearFlag(2, 0);
    DataState state;
    const bool ok = state.LoadLevelTables(store);
    if (!state.mMapTable || !state.mStageTable) Fail("a level table is missing after the load");
    const MapTable& maps = *state.mMapTable;
    StageTable& stages = *state.mStageTable;
    if (ok != (maps.LoadError().empty() && stages.LoadError().empty()))
        Fail("the load result is not the tables' results");

    // The maps kept keep the level rules.
    if (maps.miCount != static_cast<int>(maps.mMapDataDic.size())) Fail("map count is not the kept maps");
    for (const auto& [name, map] : maps.mMapDataDic) {
        if (map.mName != name || !LevelCheck::MapName(name).empty())
            Fail("map \"" + name + "\" under another name");
        for (int type : map.m_ListMissionType) {
            if (!LevelCheck::MissionType(type).empty()) Fail("map \"" + name + "\" kept a bad mission");
        }
        for (const auto* layer : {&map.maBlock, &map.maBTile, &map.maFTile, &map.maDir, &map.maTimeBomb}) {
            if (layer->size() != static_cast<size_t>(LevelCheck::kCellsPerMap + 1))
                Fail("map \"" + name + "\" kept a layer of " + std::to_string(layer->size()) + " entries");
        }
        if (map.mCells.size() != static_cast<size_t>(LevelCheck::kCellsPerMap))
            Fail("map \"" + name + "\" kept " + std::to_string(map.mCells.size()) + " typed cells");
        for (int i = 0; i < LevelCheck::kCellsPerMap; ++i) {
            const std::string cell = "map \"" + name + "\" cell " + std::to_string(i) + " ";
            if (!map.mCells[static_cast<size_t>(i)].fault.empty()) Fail(cell + "kept with a refused code");
            if (auto layer = Disagreement(map, i); !layer.empty())
                Fail(cell + "typed " + layer + " disagrees with its text");
            if (!InRange(map.mCells[static_cast<size_t>(i)])) Fail(cell + "kept a code out of range");
        }
        if (!LevelCheck::FallPaths(map.mCells).empty()) Fail("map \"" + name + "\" kept a cycle");
        if (maps.WasRefused(name)) Fail("map \"" + name + "\" kept and refused");
    }

    // The stages kept, the last stage number and the lists agree.
    const auto& dic = stages.GetDic();
    const int last = dic.empty() ? 0 : dic.rbegin()->first;
    const std::string where = std::string(ok ? "after a good load" : "after a failed load") + ": ";
    if (stages.miCount != static_cast<int>(dic.size()))
        Fail(where + "stage count " + std::to_string(stages.miCount) + ", " + std::to_string(dic.size()) +
             " stages kept");
    if (state.miMaxStageNo != last)
        Fail(where + "miMaxStageNo " + std::to_string(state.miMaxStageNo) + ", last stage kept " +
             std::to_string(last));
    if (state.StageStarCount.size() != static_cast<size_t>(last) ||
        state.StageClearBool.size() != static_cast<size_t>(last))
        Fail(where + "per-stage lists of " + std::to_string(state.StageStarCount.size()) + " and " +
             std::to_string(state.StageClearBool.size()) + " entries, last stage " + std::to_string(last));
    for (int i = 1; i <= last; ++i) {
        const std::optional<int> star = store.StoredStars(i), clear = store.StoredClearFlag(i);
        const std::string wantStar = star ? std::to_string(*star) : "-1";
        if (state.StageStarCount[i - 1] != wantStar) Fail(where + "star entry of stage " + std::to_string(i));
        if (!clear || state.StageClearBool[i - 1] != std::to_string(*clear))
            Fail(where + "clear entry of stage " + std::to_string(i));
    }
    // A stage refused for a refused map says why the map was refused (its cell and code).
    const std::string refusedMap = " was refused by the map table";
    for (const std::string& row : stages.RefusedRows()) {
        const size_t end = row.find("\"" + refusedMap);
        if (end == std::string::npos) continue;
        const size_t start = row.rfind("map \"", end);
        if (start == std::string::npos) Fail(where + "a refused map without its name: " + row);
        const std::string name = row.substr(start + 5, end - start - 5);
        if (!maps.WasRefused(name)) Fail(where + "map \"" + name + "\" named refused but was not");
        if (row.find("(" + maps.RefusalOf(name) + ")", end) == std::string::npos)
            Fail(where + "the refusal of map \"" + name + "\" is not given: " + row);
    }
    const std::set<int> read = NumbersRead(parts[1]);
    for (const auto& [number, stage] : dic) {
        const std::string what = where + "stage " + std::to_string(number) + " ";
        if (number < 1 || stage.miIndex != number) Fail(what + "kept under a bad number");
        for (int n = 1; n < number; ++n) {
            if (!read.count(n)) Fail(what + "kept past stage " + std::to_string(n) + ", which no row holds");
        }
        if (!LevelCheck::MapCount(stage.miMapCount).empty()) Fail(what + "kept a bad map count");
        for (int m = 0; m < stage.miMapCount; ++m) {
            if (!maps.Get(stage.mMapName[m])) Fail(what + "kept a map the map table lacks");
            if (maps.WasRefused(stage.mMapName[m])) Fail(what + "kept a refused map");
            if (!LevelCheck::WayPoint(stage.miWayPoint[m]).empty()) Fail(what + "kept a bad way point");
        }
        if (stages.Get(number) != &stage) Fail(what + "not found by its number");
    }
    return 0;
}
