#pragma once
#include <array>

// One run of three to five equal blocks found by a match pass: its cells in run order (the slots from
// iCount on hold 0 and belong to no cell), whether it gave its special spot to a crossing run, and the
// slot of its special spot (-1 for none).
struct MatchList {
    std::array<int, 5> iX{};
    std::array<int, 5> iY{};
    int iCount = 0;
    bool bUse = false;
    int iSBIndex = -1;
};
