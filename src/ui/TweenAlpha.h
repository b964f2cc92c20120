#pragma once
#include "ui/UIValueTweener.h"

namespace engine::ui {

// Tweens alpha: of the object's widget, else of its panel, else of every widget below it.
class TweenAlpha : public UIValueTweener<float> {
  public:
    TweenAlpha() { from = 1.0f, to = 1.0f; }
    float Value() const override;
    void SetValue(const float& v) override;
    static TweenAlpha* Begin(GameObject* object, float seconds, float target) {
        return UIValueTweener::Begin<TweenAlpha>(object, seconds, target);
    }
};

}  // namespace engine::ui
