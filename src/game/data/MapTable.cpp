#include "game/data/MapTable.h"

#include <array>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "engine/Log.h"
#include "game/data/LevelCheck.h"
#include "platform/Crypto.h"

namespace {
constexpr size_t kMapColumns = 19;
}  // namespace

// Cell files read before, by path: the same bytes under the same key give the same layers and the
// same typed cells, so a table loaded again (every run of an in-process playtest) deciphers, splits
// and checks only what changed. Only good files are kept, so a faulty one logs again every load.
struct CellFileMemo {
    std::shared_ptr<const engine::Bytes> bytes;
    std::string key;
    std::array<std::vector<std::string>, 5> layers;
    int fields = 0;
    // The typed cells and the first fault of ReadCells, for a file of 405 fields in five layers.
    bool shaped = false;
    std::vector<MapCell> cells;
    std::string cellFault;
};

namespace {

std::mutex gCellMemoLock;
std::unordered_map<std::string, std::shared_ptr<const CellFileMemo>> gCellMemo;

bool SameBytes(const std::shared_ptr<const engine::Bytes>& a, const std::shared_ptr<const engine::Bytes>& b) {
    return a == b || (a && b && *a == *b);
}

// A field is a few characters: scanned in place, not searched through the library.
void SplitAtComma(std::string_view text, std::vector<std::string>& out) {
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ',') continue;
        out.emplace_back(text.substr(start, i - start));
        start = i + 1;
    }
    out.emplace_back(text.substr(start));
}

// Each layer is its fields joined by "," and split at every ",": a field's own "," splits it, and
// the last "," leaves an empty element at the end. Fields are dealt nine at a time to the layers in turn.
class LayerDealer {
  public:
    explicit LayerDealer(CellFileMemo& memo) : mMemo(memo) {
        for (auto& l : mMemo.layers) l.reserve(LevelCheck::kCellsPerMap + 1);
    }
    void Deal(std::string_view field) {
        SplitAtComma(field, mMemo.layers[static_cast<size_t>(mLayer)]);
        if (++mMemo.fields % 9 == 0) mLayer = (mLayer + 1) % LevelCheck::kLayerCount;
    }
    void Finish() {
        for (auto& l : mMemo.layers) l.emplace_back();
    }

  private:
    CellFileMemo& mMemo;
    int mLayer = 0;
};

// The cell file's fields dealt straight from its deciphered text, split as a table reader splits it.
// false when the file is not a text table under the key or not UTF-8: the reader then names the fault.
bool DealPlainText(const std::string& key, const engine::Bytes& cipher, CellFileMemo& memo) {
    platform::Crypto::Bytes plain;
    if (!TextParse::IsValidKey(key) || !platform::Crypto::DesCbcDecrypt(key, key, cipher, plain))
        return false;
    const std::string_view text(reinterpret_cast<const char*>(plain.data()), plain.size());
    LayerDealer dealer(memo);
    std::string field;
    const bool ok = TextParse::ForEachLine(text, [&](std::string_view line, size_t) {
        if (!TextParse::IsUtf8(line)) return false;
        size_t start = 0;
        while (true) {
            // One scan finds the field's end and whether it holds a "|".
            size_t tab = start;
            bool bar = false;
            while (tab < line.size() && line[tab] != '\t') bar |= line[tab++] == '|';
            const std::string_view part = line.substr(start, tab - start);
            if (!bar) {
                dealer.Deal(part);
            } else {
                field.assign(part);
                for (char& c : field) {
                    if (c == '|') c = '\n';
                }
                dealer.Deal(field);
            }
            if (tab == line.size()) break;
            start = tab + 1;
        }
        return true;
    });
    dealer.Finish();
    return ok;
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
        std::string fault;
        const std::shared_ptr<const CellFileMemo> file = LoadCellFile(map, &fault);
        if (!file) {
            Refuse(line.LineNo(), map.mName, first, fault);
            continue;
        }
        if (fault = CheckMap(map, *file); !fault.empty()) {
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
    const std::shared_ptr<const CellFileMemo> file = LoadCellFile(map, fault);
    if (file && fieldCount) *fieldCount = file->fields;
    return file != nullptr;
}

std::shared_ptr<const CellFileMemo> MapTable::LoadCellFile(MapData& map, std::string* fault) {
    const std::string path = "Table/" + map.mName + "_Kor";
    std::vector<std::string>* layers[] = {&map.maBlock, &map.maBTile, &map.maFTile, &map.maDir,
                                          &map.maTimeBomb};
    static_assert(std::size(layers) == LevelCheck::kLayerCount);
    auto deal = [&](const std::shared_ptr<const CellFileMemo>& memo) {
        for (size_t l = 0; l < std::size(layers); ++l) *layers[l] = memo->layers[l];
        return memo;
    };
    const TextAsset asset = mLoader(path);
    if (asset.mBytes) {
        const std::lock_guard lock(gCellMemoLock);
        if (auto it = gCellMemo.find(path);
            it != gCellMemo.end() && it->second->key == mDESKey && SameBytes(it->second->bytes, asset.mBytes))
            return deal(it->second);
    }
    auto memo = std::make_shared<CellFileMemo>();
    if (!asset.mBytes || !DealPlainText(mDESKey, *asset.mBytes, *memo)) {
        // A reader of its own, so a fault in the cell file does not become this table's load error.
        TextParse reader(mDESKey);
        TextLineList lines;
        if (!reader.MakeStringList2(asset, lines)) {
            if (fault) *fault = "cell file " + reader.LoadError();
            return nullptr;
        }
        memo = std::make_shared<CellFileMemo>();
        LayerDealer dealer(*memo);
        for (const TextFields& line : lines) {
            for (const std::string& field : line.All()) dealer.Deal(field);
        }
        dealer.Finish();
    }
    const int counter = memo->fields;
    memo->bytes = asset.mBytes;
    memo->key = mDESKey;
    // The cells are read here once, for a file that CheckMap reads them from.
    memo->shaped = counter == LevelCheck::kCellFields;
    for (const auto& l : memo->layers)
        memo->shaped = memo->shaped && l.size() == static_cast<size_t>(LevelCheck::kCellsPerMap + 1);
    if (memo->shaped) {
        const std::vector<std::string>* read[] = {&memo->layers[0], &memo->layers[1], &memo->layers[2],
                                                  &memo->layers[3], &memo->layers[4]};
        memo->cellFault = ReadLayers(read, memo->cells);
    }
    if (asset.mBytes) {
        const std::lock_guard lock(gCellMemoLock);
        gCellMemo[path] = memo;
    }
    return deal(memo);
}

std::string MapTable::ReadCells(MapData& map) {
    const std::vector<std::string>* layers[LevelCheck::kLayerCount] = {
        &map.maBlock, &map.maBTile, &map.maFTile, &map.maDir, &map.maTimeBomb};
    return ReadLayers(layers, map.mCells);
}

std::string MapTable::ReadLayers(const std::vector<std::string>* const (&layers)[5],
                                 std::vector<MapCell>& cells) {
    static_assert(LevelCheck::kLayerCount == 5);
    // The words a cell's own fault names its code with.
    static const char* const kCodeNames[LevelCheck::kLayerCount] = {"block", "back tile", "front tile",
                                                                    "direction", "time-bomb"};
    cells.assign(LevelCheck::kCellsPerMap, MapCell{});
    std::string first;
    for (int l = 0; l < LevelCheck::kLayerCount; ++l) {
        for (int i = 0; i < LevelCheck::kCellsPerMap; ++i) {
            MapCell& cell = cells[static_cast<size_t>(i)];
            const bool given = static_cast<size_t>(i) < layers[l]->size();
            const std::string_view code =
                given ? std::string_view((*layers[l])[static_cast<size_t>(i)]) : std::string_view();
            const std::string why =
                given ? LevelCheck::ReadCellCode(l, code, cell) : std::string("the layer has no code for it");
            if (why.empty()) continue;
            if (cell.fault.empty())
                cell.fault =
                    std::string(kCodeNames[l]) + " code \"" + std::string(code) + "\" refused: " + why;
            if (first.empty()) {
                first = "cell (" + std::to_string(i % 9) + ", " + std::to_string(i / 9) + ") of the " +
                        LevelCheck::LayerName(l) + " layer: " + why;
            }
        }
    }
    if (first.empty()) first = LevelCheck::FallPaths(cells);
    return first;
}

std::string MapTable::CheckMap(MapData& map, const CellFileMemo& file) const {
    for (int type : map.m_ListMissionType) {
        if (auto fault = LevelCheck::MissionType(type); !fault.empty()) return fault;
    }
    auto name = [&map] { return "cell file Table/" + map.mName + "_Kor"; };
    if (file.fields != LevelCheck::kCellFields) {
        return name() + " has " + std::to_string(file.fields) + " fields, not " +
               std::to_string(LevelCheck::kCellFields);
    }
    const std::vector<std::string>* layers[LevelCheck::kLayerCount] = {
        &map.maBlock, &map.maBTile, &map.maFTile, &map.maDir, &map.maTimeBomb};
    for (int l = 0; l < LevelCheck::kLayerCount; ++l) {
        // 405 fields give 82 elements per layer unless a field held a ",".
        if (layers[l]->size() != static_cast<size_t>(LevelCheck::kCellsPerMap + 1)) {
            return name() + ": a field of the " + LevelCheck::LayerName(l) + " layer holds a \",\"";
        }
    }
    // The layers are the file's, so are its cells (read once, when the file was).
    std::string fault;
    if (file.shaped) {
        map.mCells = file.cells;
        fault = file.cellFault;
    } else {
        fault = ReadCells(map);
    }
    if (!fault.empty()) return name() + ": " + fault;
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
