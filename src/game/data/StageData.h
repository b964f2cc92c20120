#pragma once
#include <array>
#include <string>

// One stage row of the stage table.
class StageData {
  public:
    int miIndex = 0;  // stage number, from 1
    int miX = 0;
    int miY = 0;
    int miMapCount = 0;  // 1..6
    // Map names in play order; entries from miMapCount on may be empty.
    std::array<std::string, 6> mMapName;
    // Entry i is the way point (1..9, the square of the 3x3 field grid) of map i; entries from
    // miMapCount on are read but not used.
    std::array<int, 9> miWayPoint{};
    // Best star count; 0 after loading, written by the stage lists, the result popup and the cloud restore.
    int miStarNum = 0;
};
