#pragma once
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/core/UIContainer.h"

namespace engine::ui {
class UILabel;
class UITexture;
}  // namespace engine::ui

// The picture viewer ("Prefabs/UI/Panel_Picture"): one unveiled gallery picture with its unlock date,
// caption and interview. On the first view after an unveil the three texts type out one after the
// other (a tap on "back_blocker" completes the text being typed); otherwise they show at once. While
// the picture's reward waits, "Button" collects it once.
class Panel_Picture : public UIContainer {
  public:
    int Pictureindex = 0;
    engine::Ref<engine::GameObject> CloseColl;
    engine::Ref<engine::GameObject> GetReward;
    engine::Ref<engine::ui::UILabel> Time_Date;
    engine::Ref<engine::ui::UILabel> Ment_Data;
    engine::Ref<engine::ui::UILabel> Interview_Data;
    engine::Ref<engine::ui::UITexture> Picture_Data;
    engine::Ref<engine::GameObject> RewardPopupObj;
    engine::Ref<engine::ui::UILabel> BtnGoldCnt_Label;
    engine::Ref<engine::ui::UILabel> RewardPopupCnt_Label;
    bool isOnRewardPopupObj = false;
    float TypeWDelay = 0.03f;
    // The look flag as read at opening: 1 = the texts type out.
    int this_Bool = 0;
    // Typing is in progress.
    int NowSKipboolActive = 0;
    bool SkipBool = false;
    std::string MentString;
    std::string InterviewString;

    // The interview of a comment row position: each speaker directly followed by its line, the pairs
    // apart by a blank line; empty past the table's end.
    static std::string InterviewText(int pictureIndex);

    void Show(int PictureNumber, bool IsNew);
    void LabelData_Date();
    void LabelData_Ment();
    void LabelData_Interview();
    void ShowRewardPopup();
    void OnClick(engine::GameObject* clicked) override;
    void OnBackKey() override;
    void OnClickCloseBtn();
    void CB_Close();

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
    std::vector<std::string> RequiredPaths() const override;

  private:
    enum class Text { Date, Ment, Interview };
    engine::Routine LableData_Co(Text which);
    void Collect();
};
