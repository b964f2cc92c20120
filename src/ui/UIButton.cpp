/*
 * Shrinks and tints an object while it is held, and brings it back on release or when it is
 * disabled. A press records the resting scale and colour that the other two paths restore.
 */
#include "ui/UIButton.h"

#include "engine/GameObject.h"
#include "ui/TweenColor.h"
#include "ui/TweenScale.h"
#include "ui/UIJson.h"
#include "ui/UIWidget.h"

namespace engine::ui {

void UIButton::Configure(const nlohmann::json& def, TemplateContext& ctx) {
    UIJson j(def, ctx);
    j.Read("pressedScale", pressedScale);
    j.Read("tint", tintOnPress);
    j.Read("pressedColor", pressedColor);
    j.Read("duration", duration);
}

void UIButton::OnUIPress(GameObject* object, bool pressed, Vector2) {
    // A second press without a release must not get through: it would save the shrunken scale as
    // the resting one.
    if (pressed == pressed_ || object != GetGameObject()) return;
    pressed_ = pressed;
    GameObject* self = GetGameObject();
    auto* widget = GetComponent<UIWidget>();
    if (pressed) {
        restScale_ = self->LocalScale();
        if (widget) restColor_ = widget->color;
        TweenScale::Begin(self, duration, restScale_ * pressedScale);
        // With the default pressedColor a white widget goes to 0.85 in red, green and blue; its
        // alpha is multiplied by 1.
        if (widget && tintOnPress) TweenColor::Begin(self, duration, restColor_ * pressedColor);
    } else {
        TweenScale::Begin(self, duration, restScale_);
        if (widget && tintOnPress) TweenColor::Begin(self, duration, restColor_);
    }
}

void UIButton::OnDisable() {
    if (!pressed_) return;
    // Hidden while held: back to rest at once.
    pressed_ = false;
    GetGameObject()->SetLocalScale(restScale_);
    if (auto* widget = GetComponent<UIWidget>(); widget && tintOnPress) widget->color = restColor_;
}

}  // namespace engine::ui
