#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {
class UILabel;
}

// One chapter row of the chapter list: its title, name, the open and closed pictures and the chapter
// number. The row object is named word "_" chapter number and is tappable while the story has come to
// the chapter.
class ScrollObject : public engine::Component {
  public:
    engine::Ref<engine::ui::UILabel> ChapterName_Label;
    engine::Ref<engine::ui::UILabel> TitleName_Label;
    engine::Ref<engine::GameObject> ChapterImg_On;
    engine::Ref<engine::GameObject> ChapterImg_Off;
    int indexNo = 0;

    void SettingItem();
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
};
