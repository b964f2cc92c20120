#pragma once
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/UIMessageReceiver.h"

// One combo text of the stage screen (a child of "MentObj"). Its `childObject` carries the text with a
// scale tween (the pop) and an alpha tween (the fade): the pop's end asks for StartAlpha, the fade's
// end for ResetComboTween, through the tweens' "onFinished" messages in the layout.
class ComboTextTween : public engine::Component, public engine::ui::UIMessageReceiver {
  public:
    engine::Ref<engine::GameObject> childObject;

    // The fade plays from its start.
    void StartAlpha();
    // The text hides, both tweens go back to their start and are enabled to play at the next show, and
    // the stage screen may show a combo text again.
    void ResetComboTween();

    bool OnUIMessage(std::string_view message) override;
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
};
