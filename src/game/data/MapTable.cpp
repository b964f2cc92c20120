#include "game/data/MapTable.h"

#include <array>
#include <mutex>
#include <unordered_map>

#include "engine/Log.h"
#include "game/data/LevelCheck.h"

namespace {
constexpr size_t kMapColumns = 19;

// Cell files read before, by path: the same bytes under the same key give the same layers, so a
// table loaded again (every run of an in-process playtest) deciphers and splits only what changed.
struct CellFileMemo {
    std::shared_ptr<const engine::Bytes> bytes;
    std::string key;
    std::array<std::vector<std::string>, 5> layers;
    int fields = 0;
};
std::mutex gCellMemoLock;
std::unordered_map<std::string, CellFileMemo> gCellMemo;

bool SameBytes(const std::shared_ptr<const engine::Bytes>& a, const std::shared_ptr<const engine::Bytes>& b) {
    return a == b || (a && b && *a == *b);
}

std::vector<std::string> SplitAtComma(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}
}  // namespace

MapTable::MapTable() : mLoader(TextAsset::Load) {}

MapTable::MapTable(std::string desKey, AssetLoader loader)
    : TextParse(std::move(desKey)), mLoader(loader ? std::move(loader) : AssetLoader(TextAsset::Load)) {}

const MapData* MapTable::Get(const std::string& name) const {
    return FindRow(mMapDataDic, name);
}

MapData* MapTable::Get(const std::string& name) {
    return FindRow(mMapDataDic, name);
}

bool MapTable::ReadRow(TextFields& line, MapData& map) {
    map.mName = ReadText(line);
    if (!ReadInt(line, map.miMoveCount)) return false;
    map.m_ListMissionType.clear();
    for (int i = 0; i < 3; ++i) {
        int type = 0;
        if (!ReadInt(line, type)) return false;
        map.m_ListMissionType.push_back(type);
    }
    // Value and count of one mission stand side by side.
    for (int i = 0; i < 3; ++i) {
        if (!ReadInt(line, map.miM_Value[i]) || !ReadInt(line, map.miM_Count[i])) return false;
    }
    if (!ReadInt(line, map.miS_Count)) return false;
    for (int& flag : map.miPossibleBlock) {
        if (!ReadInt(line, flag)) return false;
    }
    return true;
}

bool MapTable::SetData() {
    mMapDataDic.clear();
    miCount = 0;
    mRefused.clear();
    mRefusedWhy.clear();
    std::unordered_set<std::string> named;  // names whose first row was seen, kept or refused
    for (TextFields& line : mStringArrayList) {
        if (!RequireFields(line, kMapColumns)) return false;
        MapData map;
        if (!ReadRow(line, map)) return false;
        const bool first = named.insert(map.mName).second;
        // The name becomes part of the cell file's path: check it before anything is loaded by it.
        if (auto fault = LevelCheck::MapName(map.mName); !fault.empty()) {
            Refuse(line.LineNo(), map.mName, first, fault);
            continue;
        }
        // Every row reads its cell file, also a row whose name is already taken.
        int fields = 0;
        std::string fault;
        if (!GetMapCellData(map, &fields, &fault)) {
            Refuse(line.LineNo(), map.mName, first, fault);
            continue;
        }
        if (fault = CheckMap(map, fields); !fault.empty()) {
            Refuse(line.LineNo(), map.mName, first, fault);
            continue;
        }
        if (!first) continue;  // the first row per name wins
        const std::string name = map.mName;
        mMapDataDic.emplace(name, std::move(map));
        ++miCount;
    }
    return true;
}

bool MapTable::GetMapCellData(MapData& map, int* fieldCount, std::string* fault) {
    const std::string path = "Table/" + map.mName + "_Kor";
    const TextAsset asset = mLoader(path);
    std::vector<std::string>* layers[] = {&map.maBlock, &map.maBTile, &map.maFTile, &map.maDir,
                                          &map.maTimeBomb};
    static_assert(std::size(layers) == LevelCheck::kLayerCount);
    if (asset.mBytes) {
        const std::lock_guard lock(gCellMemoLock);
        if (auto it = gCellMemo.find(path);
            it != gCellMemo.end() && it->second.key == mDESKey && SameBytes(it->second.bytes, asset.mBytes)) {
            for (size_t l = 0; l < std::size(layers); ++l) *layers[l] = it->second.layers[l];
            if (fieldCount) *fieldCount = it->second.fields;
            return true;
        }
    }
    // A reader of its own, so a fault in the cell file does not become this table's load error.
    TextParse reader(mDESKey);
    TextLineList lines;
    if (!reader.MakeStringList2(asset, lines)) {
        if (fault) *fault = "cell file " + reader.LoadError();
        return false;
    }
    std::array<std::string, LevelCheck::kLayerCount> buffers;
    int layer = 0;
    int counter = 0;
    for (const TextFields& line : lines) {
        for (const std::string& field : line.All()) {
            buffers[layer] += field;
            buffers[layer] += ',';
            if (++counter % 9 == 0) layer = (layer + 1) % LevelCheck::kLayerCount;
        }
    }
    for (size_t l = 0; l < std::size(layers); ++l) *layers[l] = SplitAtComma(buffers[l]);
    if (fieldCount) *fieldCount = counter;
    if (asset.mBytes) {
        const std::lock_guard lock(gCellMemoLock);
        CellFileMemo& memo = gCellMemo[path];
        memo.bytes = asset.mBytes;
        memo.key = mDESKey;
        for (size_t l = 0; l < std::size(layers); ++l) memo.layers[l] = *layers[l];
        memo.fields = counter;
    }
    return true;
}

std::string MapTable::ReadCells(MapData& map) {
    // The words a cell's own fault names its code with.
    static const char* const kCodeNames[LevelCheck::kLayerCount] = {"block", "back tile", "front tile",
                                                                    "direction", "time-bomb"};
    const std::vector<std::string>* layers[LevelCheck::kLayerCount] = {
        &map.maBlock, &map.maBTile, &map.maFTile, &map.maDir, &map.maTimeBomb};
    map.mCells.assign(LevelCheck::kCellsPerMap, MapCell{});
    std::string first;
    for (int l = 0; l < LevelCheck::kLayerCount; ++l) {
        for (int i = 0; i < LevelCheck::kCellsPerMap; ++i) {
            MapCell& cell = map.mCells[static_cast<size_t>(i)];
            const bool given = static_cast<size_t>(i) < layers[l]->size();
            const std::string code = given ? (*layers[l])[static_cast<size_t>(i)] : std::string();
            const std::string why =
                given ? LevelCheck::ReadCellCode(l, code, cell) : std::string("the layer has no code for it");
            if (why.empty()) continue;
            if (cell.fault.empty())
                cell.fault = std::string(kCodeNames[l]) + " code \"" + code + "\" refused: " + why;
            if (first.empty()) {
                first = "cell (" + std::to_string(i % 9) + ", " + std::to_string(i / 9) + ") of the " +
                        LevelCheck::LayerName(l) + " layer: " + why;
            }
        }
    }
    if (first.empty()) first = LevelCheck::FallPaths(map.mCells);
    return first;
}

std::string MapTable::CheckMap(MapData& map, int fieldCount) const {
    for (int type : map.m_ListMissionType) {
        if (auto fault = LevelCheck::MissionType(type); !fault.empty()) return fault;
    }
    const std::string file = "cell file Table/" + map.mName + "_Kor";
    if (fieldCount != LevelCheck::kCellFields) {
        return file + " has " + std::to_string(fieldCount) + " fields, not " +
               std::to_string(LevelCheck::kCellFields);
    }
    const std::vector<std::string>* layers[LevelCheck::kLayerCount] = {
        &map.maBlock, &map.maBTile, &map.maFTile, &map.maDir, &map.maTimeBomb};
    for (int l = 0; l < LevelCheck::kLayerCount; ++l) {
        // 405 fields give 82 elements per layer unless a field held a ",".
        if (layers[l]->size() != static_cast<size_t>(LevelCheck::kCellsPerMap + 1)) {
            return file + ": a field of the " + LevelCheck::LayerName(l) + " layer holds a \",\"";
        }
    }
    if (auto fault = ReadCells(map); !fault.empty()) return file + ": " + fault;
    return {};
}

std::string MapTable::RefusalOf(const std::string& name) const {
    auto it = mRefusedWhy.find(name);
    return it == mRefusedWhy.end() ? std::string() : it->second;
}

void MapTable::Refuse(size_t lineNo, const std::string& name, bool first, const std::string& why) {
    if (first) mRefusedWhy.emplace(name, why);
    const std::string text =
        SourcePath() + " line " + std::to_string(lineNo) + ": map \"" + name + "\" refused: " + why;
    engine::LogError(text);
    mRefused.push_back(text);
}
