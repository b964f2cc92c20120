/*
 * Connects a value tween to an object's local rotation through Value and SetValue. The three
 * angles travel as a plain Vector3 of degrees, not as a quaternion.
 */
#pragma once
#include "engine/Vector3.h"
#include "ui/UIValueTweener.h"

namespace engine::ui {

// Tweens the object's local rotation (Euler degrees).
class TweenRotation : public UIValueTweener<Vector3> {
  public:
    Vector3 Value() const override { return GetGameObject()->LocalRotation(); }
    void SetValue(const Vector3& v) override { GetGameObject()->SetLocalRotation(v); }
    static TweenRotation* Begin(GameObject* object, float seconds, const Vector3& target) {
        return UIValueTweener::Begin<TweenRotation>(object, seconds, target);
    }
};

}  // namespace engine::ui
