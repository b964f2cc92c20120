/*
 * Lets a value tween drive a widget's height: Value reads it, SetValue writes it, and Begin passes
 * this type to the base class.
 */
#pragma once
#include "ui/UIValueTweener.h"
#include "ui/UIWidget.h"

namespace engine::ui {

// Tweens the height of the object's widget (nothing without one).
class TweenHeight : public UIValueTweener<float> {
  public:
    float Value() const override {
        const UIWidget* w = GetGameObject()->GetComponent<UIWidget>();
        return w ? w->height : 0.0f;
    }
    void SetValue(const float& v) override {
        // Looked up on each call, so no widget pointer is kept between steps.
        if (UIWidget* w = GetGameObject()->GetComponent<UIWidget>()) w->height = v;
    }
    static TweenHeight* Begin(GameObject* object, float seconds, float target) {
        return UIValueTweener::Begin<TweenHeight>(object, seconds, target);
    }
};

}  // namespace engine::ui
