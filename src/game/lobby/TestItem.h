#pragma once
#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/lobby/EpisodeBennerDataVer.h"

class StageData;
namespace engine::ui {
class UIScrollList;
}

// The banner list of the banner selector: one banner per chapter of the stage table on the reusable-
// cell list at "EpisodeGrid" (cell template "Prefabs/UI/ScrollItem/EpisodeBennerVer", 400 high).
class TestItem : public engine::Component {
  public:
    static constexpr float kBannerHeight = 400.0f;

    engine::Ref<engine::ui::UIScrollList> EpisodeGrid;
    int Stage100 = 0;  // chapters, the last one maybe not yet full
    const std::map<int, StageData>* StageDic = nullptr;
    std::vector<EpisodeBennerDataVer> mBanners;

    void initData(int clearLevel);
    // The banner focused for that stage (stage 150 focuses the first one, 250 the second).
    static int FocusBanner(int recentStage);

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
};
