#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/data/MapCell.h"

// One map row of the map table with the five layers of its cell file. Each layer holds the codes as
// text, element x + 9 * y for the cell in column x and row y, then one last empty element (82 in all);
// mCells holds the same codes read into integers, cell x + 9 * y, read once when the map is loaded
// (MapTable::ReadCells). Whatever builds or checks a board reads mCells.
class MapData {
  public:
    std::string mName;
    int miMoveCount = 0;
    // Always 3 entries: the MissionType of each mission slot, 0 for an empty slot.
    std::vector<int> m_ListMissionType;
    std::array<int, 3> miM_Value{};
    std::array<int, 3> miM_Count{};
    int miS_Count = 0;
    // The six colours, then the blocker DisBLv01: non-zero when that kind may drop on this map.
    std::array<int, 7> miPossibleBlock{};
    std::vector<std::string> maBlock;
    std::vector<std::string> maBTile;
    std::vector<std::string> maFTile;
    std::vector<std::string> maDir;
    std::vector<std::string> maTimeBomb;
    // 81 cells once read; empty before.
    std::vector<MapCell> mCells;
};
