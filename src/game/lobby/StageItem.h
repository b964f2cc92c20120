#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/lobby/StageItemData.h"

namespace engine::ui {
class UILabel;
class UISprite;
}  // namespace engine::ui

// One stage cell of the stage grid (template "Prefabs/UI/ScrollItem/StageItem"): the number, the lock,
// the frame ("StageItem_Lock", "StageItem_Now" for the next stage, else "StageItem_Icon"), the episode
// picture on every tenth stage and three stars. Cells are reused, so every update sets every part.
class StageItem : public engine::Component {
  public:
    engine::Ref<engine::ui::UILabel> mLab_No;
    engine::Ref<engine::ui::UILabel> mLab_No_Lock;
    engine::Ref<engine::ui::UISprite> mImg_Lock;
    engine::Ref<engine::ui::UISprite> mImg_Episode_Lock;
    std::array<engine::Ref<engine::GameObject>, 3> mStars{};
    StageItemData mStageItemData;

    void Awake() override;
    void UpdateData(const StageItemData& data);
    // A tap: ignored during the curtain, for a locked stage and while the lobby takes no tap; else the
    // start popup of the stage.
    void ClickItem();

    // "Stage_0010", with "_lock" for a locked stage.
    static std::string EpisodeSprite(int stage, bool locked);
    std::vector<std::string> RequiredPaths() const override;

  private:
    void FindParts();
    bool mbFound = false;
};
