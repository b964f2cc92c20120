#pragma once
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/core/UIContainer.h"

namespace engine::ui {
class UILabel;
class UISprite;
class TweenScale;
}  // namespace engine::ui
class GalleryItem;
class LobbyBottomBar;

// The gallery ("Prefabs/UI/Panel_Gallery", kept as GameManager::OpenPicture while open): 18 picture
// lines, the level and its gauge, and the lobby's bars. Each opening charges the blockers destroyed in
// stages into the gauge, one a frame (a tap on "SkipCOll" charges the rest at once); a full gauge earns
// the next picture, which is unveiled once the player's chapter reaches the picture's. The charging
// ends with a cloud save.
class Panel_GalleryUI : public UIContainer {
  public:
    static constexpr int kLines = 18;

    engine::Ref<engine::ui::UILabel> LevelNumber;
    int int_Level = 1;
    engine::Ref<engine::ui::UILabel> NowCount;
    engine::Ref<engine::ui::UILabel> LevelUpCount;
    int int_LevelUpCount = 1;
    engine::Ref<engine::GameObject> _Grid;
    std::vector<engine::Ref<GalleryItem>> LinePr;
    engine::Ref<engine::ui::UISprite> GageSprite;
    engine::Ref<engine::GameObject> Level_Effect;
    engine::Ref<engine::ui::TweenScale> HeartImg_;
    engine::Ref<engine::GameObject> SkipColl;
    bool Skipbool = false;
    engine::Ref<engine::GameObject> Tutorial_Obj;
    engine::Ref<LobbyBottomBar> Bar;
    engine::Ref<engine::ui::UILabel> sTitle;
    bool UnLockPicture = false;
    // The charging holds the panel: the back key, the buttons and the picture taps are ignored.
    bool BackKeyLock = false;

    void Show();
    void UpdateLabel(bool Max);
    // The picture viewer collected the reward of `index`.
    void NewLabelDel(int index);
    void OnClick(engine::GameObject* clicked) override;
    void OnBackKey() override;
    void OnClickCloseBtn();
    void CB_Close();
    void ChangeLanguage() override;
    GalleryItem* Line(int index) const;

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
    std::vector<std::string> RequiredPaths() const override;

  private:
    engine::Routine GageCharging();
    void SetFill(float fill);
    void LabelsAfterLevelChange();
    // After a gained level: the earned picture is unveiled, or held behind its lock while its chapter is
    // not reached.
    void UnveilStep(int picture);
    void ShowTutorial();
};
