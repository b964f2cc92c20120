/*
 * Connects a value tween to an object's local scale through Value and SetValue. UIButton starts
 * one through Begin on press and another on release.
 */
#pragma once
#include "engine/Vector3.h"
#include "ui/UIValueTweener.h"

namespace engine::ui {

// Tweens the object's local scale.
class TweenScale : public UIValueTweener<Vector3> {
  public:
    Vector3 Value() const override { return GetGameObject()->LocalScale(); }
    void SetValue(const Vector3& v) override { GetGameObject()->SetLocalScale(v); }
    static TweenScale* Begin(GameObject* object, float seconds, const Vector3& target) {
        return UIValueTweener::Begin<TweenScale>(object, seconds, target);
    }
};

}  // namespace engine::ui
