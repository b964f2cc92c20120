#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

// The banner selector on the lobby's list holder: the banner page (with its TestItem), the stage page
// (with its stage grid) and a backdrop. Its buttons are bound by the scene: "Btn_EpisodeClose" steps
// back (ClickClose), "Btn_EpisodeHome" closes everything (Home).
class StageSellect : public engine::Component {
  public:
    engine::Ref<engine::GameObject> EpisodeSellectList;
    engine::Ref<engine::GameObject> StageSelletList;
    engine::Ref<engine::GameObject> BackG;

    void OnEpisodeClick();
    void OnStageClick(int chapter);
    void ClickClose();
    bool OnBackKey_StageSellect();
    void Home();
    bool PanelAtive() const;

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;

  private:
    // What ClickClose closes; false when nothing was open.
    bool StepBack();
    void BindButtons();
};
