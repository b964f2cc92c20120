#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "game/core/UIContainer.h"
#include "game/ingame/BoostBadges.h"

namespace engine::ui {
class UILabel;
class UIGrid;
class UITexture;
}  // namespace engine::ui

// The popup before a stage ("Prefabs/UI/StartPopup"): the stage's caption and goals (on every tenth
// stage the cover of the episode it closes), three boosts to arm, and Start: one ticket spent, the
// armed boosts handed to the stage and taken from the stock, the stage loaded. Open in the lobby or in
// the Game scene (after a result or the pause popup's retry); Close in the Game scene goes to the lobby.
class StartPopupUI : public UIContainer {
  public:
    engine::Ref<engine::ui::UILabel> StageNumber, BoostSelectLabel, StartBtn_Label, EpisodeStageLabel,
        boxTitle, ChapterLabel;
    engine::Ref<engine::ui::UIGrid> GoalGrid;
    engine::Ref<engine::GameObject> StartBtn, CloseBtn;
    engine::Ref<engine::ui::UITexture> EpiSodeStage;
    // BustBack, BustCount_Sp and BustCount of the three boost buttons "Icon1".."Icon3".
    BoostBadges mBoosts;
    std::array<engine::Ref<engine::GameObject>, 3> BoostButton;
    std::array<bool, 3> Boost{};
    std::array<bool, 3> OpenBoostShop{};
    int StageNumber_int = 0;

    // Fills and opens the popup; false (logged, nothing shown) when the tables lack stage n or its first
    // map.
    bool Show(int n);
    // The boost shop bought boost i while this popup is open: armed at once.
    void SetAfterBuyBoost(int i);
    void ClickStartBtn();
    void ClickCloseButton();
    void Localizing();

    void Start() override;
    // A popup that goes without having started its stage leaves the busy flag clear.
    void OnDestroy() override;
    void OnBackKey() override;
    void OnClick(engine::GameObject* clicked) override;
    void ChangeLanguage() override;
    void UpdateData() override;
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
    std::vector<std::string> RequiredPaths() const override;

    // "epi_cover_001" for stage 10; the episode within its chapter (1..10) of a tenth stage; the chapter.
    static std::string EpisodeCoverKey(int n);
    static int EpisodeInChapter(int n);
    static int ChapterOf(int n);

  private:
    void ToggleBoost(int i);
    void CB_Close();
    static void SetBusy(bool busy);
    bool mbStarted = false;
};
