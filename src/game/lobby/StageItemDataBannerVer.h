#pragma once
#include <array>

#include "game/lobby/StageItemData.h"

// The record of one row of the stage grid: five stages in order.
struct StageItemDataBannerVer {
    int mIndex = 0;
    std::array<StageItemData, 5> stageItemDatas{};
};
