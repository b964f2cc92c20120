/*
 * Connects a value tween to an object's position relative to its parent: Value reads it, SetValue
 * writes it, and Begin hands object, seconds and target to the base.
 */
#pragma once
#include "engine/Vector3.h"
#include "ui/UIValueTweener.h"

namespace engine::ui {

// Tweens the object's local position.
class TweenPosition : public UIValueTweener<Vector3> {
  public:
    Vector3 Value() const override { return GetGameObject()->LocalPosition(); }
    void SetValue(const Vector3& v) override { GetGameObject()->SetLocalPosition(v); }
    static TweenPosition* Begin(GameObject* object, float seconds, const Vector3& target) {
        return UIValueTweener::Begin<TweenPosition>(object, seconds, target);
    }
};

}  // namespace engine::ui
