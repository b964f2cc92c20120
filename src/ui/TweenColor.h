#pragma once
#include "ui/Color.h"
#include "ui/UIValueTweener.h"

namespace engine::ui {

// Tweens the colour (with alpha) of the object's widget.
class TweenColor : public UIValueTweener<Color> {
  public:
    TweenColor() { from = to = Color::White(); }
    Color Value() const override;
    void SetValue(const Color& v) override;
    static TweenColor* Begin(GameObject* object, float seconds, const Color& target) {
        return UIValueTweener::Begin<TweenColor>(object, seconds, target);
    }
};

}  // namespace engine::ui
