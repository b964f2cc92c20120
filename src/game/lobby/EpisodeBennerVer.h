#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/lobby/EpisodeBennerDataVer.h"

namespace engine::ui {
class UILabel;
class UISprite;
}  // namespace engine::ui

// One chapter banner (template "Prefabs/UI/ScrollItem/EpisodeBennerVer"): the chapter's pictures, its
// number, name and star total; tappable ("coll") while the story has come to the chapter.
class EpisodeBennerVer : public engine::Component {
  public:
    int EpisodeIndex = 0;
    engine::Ref<engine::ui::UISprite> ChapterFront;
    engine::Ref<engine::ui::UISprite> ChapterBack;
    engine::Ref<engine::ui::UILabel> StarLabel;
    engine::Ref<engine::ui::UILabel> ChapterLabel;
    engine::Ref<engine::ui::UILabel> ChatperNameLabel;
    engine::Ref<engine::GameObject> StarCount;
    engine::Ref<engine::GameObject> OverHere;
    engine::Ref<engine::GameObject> coll;

    void UpdateData(const EpisodeBennerDataVer& data);
    void Click();

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
};
