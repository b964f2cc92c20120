#pragma once
// Compiles our stage sources (content/stages/) into the rows of the three level tables: the stage table,
// the map table and one cell file per map, as TAB-separated text ready to be enciphered.
//
// A map file (<name>.map) holds the map's moves, score, allowed colours and up to three missions, then
// its five 9x9 layers as grids of symbols or raw codes; the stage list holds one line per stage with
// the maps it is played on and their way points. Every fault names its file and line.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/LevelCheck.h"

class StageCompiler {
  public:
    struct Map {
        std::string name;
        std::string file;
        int moves = 0;
        int score = 0;
        std::array<int, 7> possible{};  // six colours, then the blocker DisBLv01
        std::array<int, 3> missionType{}, missionValue{}, missionCount{};
        int missionCountUsed = 0;
        // The five layers read into integers, cell x + 9 * y; the checks read them and the cell file
        // is written from them.
        std::array<MapCell, LevelCheck::kCellsPerMap> cells;
        // Source lines of what the content checks may fault (1, the file, where it was not given).
        std::array<std::array<int, 9>, LevelCheck::kLayerCount> rowLine{};
        std::array<int, 3> missionLine{};
        int coloursLine = 0;
    };
    struct Stage {
        int number = 0, x = 0, y = 0;
        std::vector<std::string> maps;
        std::vector<int> wayPoints;
        std::string file;
        int line = 0;
    };

    // Parse one map source; the map's name is given (the file's stem). Faults go to Errors().
    void AddMap(const std::string& file, const std::string& name, std::string_view text);
    void AddStages(const std::string& file, std::string_view text);
    // Cross checks after everything was added: stage numbers from 1 without gaps, known maps, counts.
    void Check();
    bool Ok() const { return mErrors.empty(); }
    const std::vector<std::string>& Errors() const { return mErrors; }

    const std::vector<Map>& Maps() const { return mMaps; }
    const std::vector<Stage>& Stages() const { return mStages; }  // sorted by number after Check

    // Table texts (one row per line, LF line ends).
    std::string StageTableText() const;
    std::string MapTableText() const;
    static std::string CellFileText(const Map& map);

    // Stage numbers run from 1 to this (the game's MAX_STAGE_NO).
    static constexpr int kMaxStageNumber = 500;

    // The board takes every block of every map of a stage from one pool when the stage starts; while
    // a whole board clears, its dying blocks and their refills are out of the pool at once.
    static constexpr int kBlockPool = 270;
    static constexpr int kStartBlockBudget = kBlockPool - LevelCheck::kCellsPerMap;
    // Cells of the map that get a block when the stage starts.
    static int StartBlocks(const Map& map);

    static int MissionTypeByName(std::string_view name);  // -1 when unknown
    static int ColourByName(std::string_view name);       // BlockType of a colour name, -1 when unknown

  private:
    void Fault(const std::string& file, int line, const std::string& what);
    void CheckMapContent(const Map& map);
    // Gimmicks over a square of cells: every piece code sits in the whole square of exactly one group
    // whose top-left cell carries the group's code, and a crayon box's colours all drop on the map.
    void CheckGroups(const Map& map);
    // Gimmicks the board builder sets up from single cells: rockets (a coloured and directed code whose
    // colour drops), hanging scrolls (a start with an end below it in its column), castella (over a
    // block) and paintings (whole on the board, under jewel dust, on a map with a Painting mission).
    void CheckBoardGimmicks(const Map& map);
    // Gimmicks that act between moves: conveyor belts close on themselves, one belt into each cell,
    // carrying only what travels as one cell; countdowns stand on blocks; marble missions can be met.
    void CheckPerMoveGimmicks(const Map& map);
    // Collectibles and the tiles a match beside them hits: compasses under ice, letters, colour blockers,
    // bubble blocks, move boxes and ink pots on cells that hold a block, colour blockers of a colour that
    // drops, bags, torches and caves beside a cell that holds a block.
    void CheckCollectibles(const Map& map);
    const Map* FindMap(const std::string& name) const;

    std::vector<Map> mMaps;
    std::vector<Stage> mStages;
    std::vector<std::string> mErrors;
};
