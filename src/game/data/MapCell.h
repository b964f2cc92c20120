#pragma once
// One cell of a map as integers: the codes of its five layers read once, when the map is loaded (the
// map table) or compiled (the stage compiler). Every reader after that takes these values.
#include <string>

// A direction code read: "N" falls to cell N, "x_N" falls to N and is never fed, "L_N" falls to N and
// is fed from cell L of the previous map.
struct CellDirection {
    int next = 0;
    bool noCreate = false;
    bool mapLink = false;
    int link = 0;  // 0..80 when mapLink
    bool operator==(const CellDirection&) const = default;
};

struct MapCell {
    int block = 0;  // 0 a random colour, 50 empty, else the BlockType placed there
    int back = 0;   // TileType of the back layer
    int front = 0;  // TileType of the front layer
    CellDirection dir;
    int timeBomb = 0;  // countdown of the block placed there, 0 for none
    // Empty when every code of the cell keeps the level rules; else the first refusal, naming the code
    // (a layer whose code is refused keeps the value it had).
    std::string fault;
    bool operator==(const MapCell&) const = default;
};
