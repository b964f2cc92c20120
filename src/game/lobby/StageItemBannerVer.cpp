/*
 * Fills one row of the grid: it looks up the cell components, renames the row and hands each cell
 * its record.
 */
#include "game/lobby/StageItemBannerVer.h"

#include <string>

#include "engine/GameObject.h"
#include "game/lobby/StageItem.h"

std::vector<std::string> StageItemBannerVer::RequiredPaths() const {
    return {"Item0", "Item1", "Item2", "Item3", "Item4"};
}

void StageItemBannerVer::FindItems() {
    for (size_t i = 0; i < stageItems.size(); ++i) {
        // A cell found earlier is kept, so a reused row searches only for those it still lacks.
        if (stageItems[i].Get()) continue;
        if (engine::GameObject* o = GetGameObject()->Find("Item" + std::to_string(i)))
            stageItems[i] = o->GetComponent<StageItem>();
    }
}

void StageItemBannerVer::UpdateData(const StageItemDataBannerVer& data) {
    FindItems();
    // Named after the row it shows, so each row in view has its own path.
    GetGameObject()->SetName("StageRow_" + std::to_string(data.mIndex + 1));
    for (size_t i = 0; i < stageItems.size(); ++i) {
        StageItem* item = stageItems[i].Get();
        // A child without the component is skipped; the cells after it keep their own records.
        if (!item) continue;
        item->GetGameObject()->SetActive(true);
        item->UpdateData(data.stageItemDatas[i]);
    }
}
