#pragma once
// The rules a stage row, a map row and a map's cell codes must follow before a board is built from them.
// Shared by the level-table loaders (which refuse a row that breaks them) and the stage compiler (which
// refuses to build such content). Every check returns an empty string when the value passes, otherwise
// the reason in a few words.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/MapCell.h"

class LevelCheck {
  public:
    static constexpr int kCellsPerMap = 81;
    static constexpr int kLayerCount = 5;
    static constexpr int kCellFields = kCellsPerMap * kLayerCount;  // 405
    static constexpr int kMaxMapCount = 6;
    static constexpr int kWayPointCount = 9;
    static constexpr int kMaxMissionType = 34;
    static constexpr int kMaxTileType = 150;
    static constexpr int kMaxBlockType = 73;
    static constexpr int kEmptyBlock = 50;

    // A map name becomes part of a resource path: letters, digits, "_" and "-" only, 1 to 64 of them.
    static std::string MapName(std::string_view name);
    static std::string MapCount(int count);
    static std::string WayPoint(int wayPoint);
    static std::string MissionType(int code);
    // The maps of a stage share one slot layout: the same mission type in each of the three slots
    // (the heads-up display holds the goal slots by slot index for the whole stage). `first` is the
    // stage's first map's list, `other` a later map's.
    static std::string SlotLayout(const std::vector<int>& first, const std::vector<int>& other);

    // Cell codes of the five layers, as text, read into integers. Each reader answers an empty string
    // and stores the value when the code keeps the rules, else the reason, leaving `out` as it was.
    // A block code is 0 (random colour), 50 (empty) or a block kind of 1..73; the mission markers
    // 45..47 and the end marker 49 are no block kinds.
    static std::string ReadBlockCode(std::string_view code, int& out);
    static std::string ReadTileCode(std::string_view code, int& out);
    // "N", "x_N" (never fed) or "L_N" (fed from cell L, 0..80, of the previous map).
    static std::string ReadDirCode(std::string_view code, CellDirection& out);
    static std::string ReadTimeBombCode(std::string_view code, int& out);
    // Reads the code of one layer (0 block, 1 back tile, 2 front tile, 3 direction, 4 time bomb) into
    // its field of the cell.
    static std::string ReadCellCode(int layer, std::string_view code, MapCell& cell);
    static const char* LayerName(int layer);

    // Every fall path of a map must reach a cell that is fed from above the board, never fed or fed
    // from the previous map: a cycle would make the walk to a path's start endless. cells holds the
    // map's 81 cells; the result names the first cell on a cycle.
    static std::string FallPaths(std::span<const MapCell> cells);
};
