#pragma once
#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/lobby/StageItemDataBannerVer.h"

class StageData;
namespace engine::ui {
class UILabel;
class UIScrollList;
class UISprite;
}  // namespace engine::ui

// The stage grid of one chapter: its 100 stages in 20 rows of five on the reusable-cell list at
// "Popup/ScrollView/Grid" (cell template "Prefabs/UI/ScrollItem/StageItemBannerVer", one row 180 high),
// the chapter's number, name and picture, scrolled to the stage the lists centre on.
class StageisOneHundred : public engine::Component {
  public:
    static constexpr float kRowHeight = 180.0f;

    const std::map<int, StageData>* StageDic = nullptr;
    engine::Ref<engine::ui::UIScrollList> mStageReuseGrid;
    int Index = 0;  // chapter x 100, the chapter's last stage
    int StagePosition = 0;
    engine::Ref<engine::ui::UILabel> label_ChapterNum;
    engine::Ref<engine::ui::UILabel> label_ChapterName;
    engine::Ref<engine::ui::UISprite> Sprite_ChapterPicture;
    // The 20 row records shown.
    std::vector<StageItemDataBannerVer> mRows;

    void initDate(int chapterNum);

    // Where the grid of the chapter ending at `index` goes for `recentStage`: StagePosition and the
    // position scrolled to.
    struct Scroll {
        int stagePosition;
        int scrollTo;
    };
    static Scroll ScrollFor(int recentStage, int index);

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
    std::vector<std::string> RequiredPaths() const override;

  private:
    void ScrollToPosition(int position);
};
