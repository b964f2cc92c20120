#pragma once

// The record of one stage cell of the stage grid.
struct StageItemData {
    int mIndex = 0;  // stage number - 1
    bool mbLock = true;
    int miNo = 0;  // stage number
    int miStarNum = 0;
};
