#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/lobby/StageItemDataBannerVer.h"

class StageItem;

// One row of the stage grid (template "Prefabs/UI/ScrollItem/StageItemBannerVer"): five stage cells,
// the children "Item0".."Item4".
class StageItemBannerVer : public engine::Component {
  public:
    std::array<engine::Ref<StageItem>, 5> stageItems{};

    void UpdateData(const StageItemDataBannerVer& data);
    std::vector<std::string> RequiredPaths() const override;

  private:
    void FindItems();
};
