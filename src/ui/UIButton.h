#pragma once
#include "engine/Component.h"
#include "engine/Vector3.h"
#include "ui/Color.h"
#include "ui/UIEventReceiver.h"

namespace engine::ui {

// Press feedback for a button: while pressed its object shrinks to pressedScale and its widget takes
// pressedColor; on release both come back. Clicks themselves go to the object's event listener.
class UIButton : public Component, public UIEventReceiver {
  public:
    float pressedScale = 0.93f;
    bool tintOnPress = true;
    Color pressedColor{0.85f, 0.85f, 0.85f, 1.0f};
    float duration = 0.08f;

    void OnUIPress(GameObject* object, bool pressed, Vector2 at) override;
    void OnDisable() override;
    void Configure(const nlohmann::json& def, TemplateContext& ctx) override;

  private:
    bool pressed_ = false;
    Vector3 restScale_;
    Color restColor_;
};

}  // namespace engine::ui
