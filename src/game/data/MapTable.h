#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/data/MapData.h"
#include "game/data/TextParse.h"

// The map table ("Table/MapData_Kor"): per map name its moves, missions, score count, allowed kinds and
// the five layers of its cell file ("Table/" + name + "_Kor"). A row that breaks the level rules
// (a name that is not plain, a mission code outside 0..34, a missing or malformed cell file) is
// refused with a logged error naming the map; the other rows still load. A refused row still holds its
// name: a later row with the same name is dropped, as any second row of a name is.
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

    // The refusals of the last load, one line each ("<path> line <n>: map "<name>" refused: ...").
    const std::vector<std::string>& RefusedRows() const { return mRefused; }
    // The first row of this name was refused at the last load.
    bool WasRefused(const std::string& name) const { return mRefusedNames.count(name) > 0; }

  protected:
    bool SetData() override;

  private:
    bool ReadRow(TextFields& line, MapData& map);
    // Empty when the map's missions and layers keep the level rules, else the reason.
    std::string CheckMap(const MapData& map, int fieldCount) const;
    // Logs and records the refusal; `first` is whether the row was the first of its name.
    void Refuse(size_t lineNo, const std::string& name, bool first, const std::string& why);

    AssetLoader mLoader;
    std::vector<std::string> mRefused;
    std::unordered_set<std::string> mRefusedNames;
};
