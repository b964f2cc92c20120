#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

// On a talk bubble: rewinds the fade-in of its label and its picture, so they fade in again the next
// time the bubble shows.
//   {"type": "DailyDialogTweenReset", "ChildSprite": "Top/LeftTalkBox/Mark",
//    "ChildLabel": "Top/LeftTalkBox/Label", "ChildTexture": "Top/LeftTalkBox/GameIn_Texture"}
// (paths from the template's root)
class DailyDialogTweenReset : public engine::Component {
  public:
    engine::Ref<engine::GameObject> ChildSprite;  // not rewound
    engine::Ref<engine::GameObject> ChildLabel;
    engine::Ref<engine::GameObject> ChildTexture;

    // The alpha tweens of the label and the picture back at their start, enabled.
    void tweenReset();

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
};
