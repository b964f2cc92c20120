#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/data/MapData.h"
#include "game/data/TextParse.h"

// The map table ("Table/MapData_Kor"): per map name its moves, missions, score count, allowed kinds and
// the five layers of its cell file ("Table/" + name + "_Kor"), as text and read into typed cells. A row
// that breaks the level rules (a name that is not plain, a mission code outside 0..34, a missing or
// malformed cell file, a cell code out of its layer's range, a fall path in a cycle) is refused with a
// logged error naming the map and the cell; the other rows still load. A refused row still holds its
// name: a later row with the same name is dropped, as any second row of a name is.
struct CellFileMemo;

class MapTable : public TextParse {
  public:
    // How a cell file is fetched by resource path; the default reads the game's resources.
    using AssetLoader = std::function<TextAsset(std::string_view path)>;

    MapTable();
    explicit MapTable(std::string desKey, AssetLoader loader = {});

    int miCount = 0;
    std::unordered_map<std::string, MapData> mMapDataDic;

    // nullptr when there is no such map.
    const MapData* Get(const std::string& name) const;
    MapData* Get(const std::string& name);
    // Read-only: a lookup never adds a map.
    const std::unordered_map<std::string, MapData>& GetDic() const { return mMapDataDic; }

    // Loads the map's cell file and deals its fields, counted across line ends, nine at a time to the
    // layers block, back tile, front tile, direction, time bomb, then block again. false when the file
    // is missing or unreadable; `fieldCount` receives the number of fields read.
    bool GetMapCellData(MapData& map, int* fieldCount = nullptr, std::string* fault = nullptr);

    // Reads the codes of the five text layers into map.mCells (81 cells, each with its first refused
    // code as its fault; a code missing from a short layer is refused). Empty when every code keeps
    // the level rules and every fall path ends, else the first fault, naming the cell
    // ("cell (x, y) of the block layer: ...").
    static std::string ReadCells(MapData& map);

    // The refusals of the last load, one line each ("<path> line <n>: map "<name>" refused: ...").
    const std::vector<std::string>& RefusedRows() const { return mRefused; }
    // The first row of this name was refused at the last load.
    bool WasRefused(const std::string& name) const { return mRefusedWhy.count(name) > 0; }
    // Why the first row of this name was refused at the last load; empty when it was not.
    std::string RefusalOf(const std::string& name) const;

  protected:
    bool SetData() override;

  private:
    bool ReadRow(TextFields& line, MapData& map);
    // Empty when the map's missions and layers keep the level rules, else the reason.
    // Reads the typed cells on the way.
    std::string CheckMap(MapData& map, const CellFileMemo& file) const;
    // GetMapCellData's work: the cell file as read (kept process-wide), its layers dealt to the map;
    // nullptr with the fault when it cannot be read.
    std::shared_ptr<const CellFileMemo> LoadCellFile(MapData& map, std::string* fault);
    // ReadCells on the five layers, into `cells`.
    static std::string ReadLayers(const std::vector<std::string>* const (&layers)[5],
                                  std::vector<MapCell>& cells);
    // Logs and records the refusal; `first` is whether the row was the first of its name.
    void Refuse(size_t lineNo, const std::string& name, bool first, const std::string& why);

    AssetLoader mLoader;
    std::vector<std::string> mRefused;
    std::unordered_map<std::string, std::string> mRefusedWhy;
};
