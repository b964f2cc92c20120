#pragma once
#include "engine/Vector3.h"
#include "tween/TweenManager.h"

namespace engine {
class GameObject;
}

namespace engine::tween {

// Tweens of an object's transform through the shared manager. Each has the object as its target (so
// Kill(object) stops them) and leaves the object alone once it is destroyed. Punch and shake end
// where they began.
class TransformTweens {
  public:
    static TweenPtr Move(GameObject* object, Vector3 world, float duration);
    static TweenPtr LocalMove(GameObject* object, Vector3 local, float duration);
    static TweenPtr LocalMoveY(GameObject* object, float y, float duration);
    static TweenPtr Scale(GameObject* object, Vector3 scale, float duration);
    // Local Euler angles in degrees.
    static TweenPtr Rotate(GameObject* object, Vector3 euler, float duration);
    // Out along `punch` and back, swinging `vibrato` times with swings past the start scaled by
    // elasticity (0..1).
    static TweenPtr PunchPosition(GameObject* object, Vector3 punch, float duration, int vibrato = 10,
                                  float elasticity = 1.0f);
    static TweenPtr PunchScale(GameObject* object, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    // Random offsets up to `strength` (fading out), vibrato shakes a second; seed makes it repeatable.
    static TweenPtr ShakePosition(GameObject* object, float duration, Vector3 strength, int vibrato = 10,
                                  uint32_t seed = 1);

    // The punch curve: 0 at both ends.
    static float PunchCurve(float t, int vibrato, float elasticity);

  private:
    static TweenManager& Manager() { return TweenManager::Instance(); }
};

}  // namespace engine::tween
