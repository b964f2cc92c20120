/*
 * Builds tweens that write a game object's position, scale or rotation and hands them to the
 * shared manager. Most go through one of two helpers: VectorTween blends from the value read at
 * the start to an end value, while OffsetTween runs a 0..1 progress and adds an offset to a
 * captured start. Both look the object up again through a Ref at each step. A null object gives a
 * null tween, so check the result before chaining setters on it.
 */
#include "tween/TransformTweens.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine::tween {
namespace {
constexpr float kPi = 3.14159265358979323846f;

// A setter that does nothing once the object is on its way out (its tweens are dropped when it is torn
// down).
template <typename F>
auto Guard(GameObject* object, F apply) {
    Ref<GameObject> ref(object);
    return [ref, apply](const auto& v) {
        if (GameObject* o = ref.Get(); o && !o->IsDestroyed()) apply(o, v);
    };
}

template <typename Get, typename Set>
TweenPtr VectorTween(GameObject* object, Vector3 end, float duration, Get get, Set set) {
    if (!object) return nullptr;
    Ref<GameObject> ref(object);
    auto t = TweenManager::Instance().To<Vector3>(
        [ref, get] {
            // Runs when the tween begins, by which time the object may be gone. The zero then only
            // fills the start value, as the guarded setter writes nothing without an object.
            GameObject* o = ref.Get();
            return o ? get(o) : Vector3{};
        },
        Guard(object, set), end, duration);
    t->SetTarget(object);
    return t;
}

// A 0..1 progress tween whose setter places the object at start + offset(progress); the start is read
// when the tween starts (after its delay).
template <typename Get, typename Set, typename Offset>
TweenPtr OffsetTween(GameObject* object, float duration, Get get, Set set, Offset offset) {
    if (!object) return nullptr;
    // Shared, because the setter and the OnStart callback are stored as separate functions and
    // must see the same vector.
    auto start = std::make_shared<Vector3>();
    Ref<GameObject> ref(object);
    auto t = TweenManager::Instance().To<float>(
        [] { return 0.0f; },
        Guard(object, [start, set, offset](GameObject* o, float p) { set(o, *start + offset(p)); }), 1.0f,
        duration);
    // Linear replaces the default OutQuad, which would bend the timing of the offset curve.
    // OnStart fires before the first value is applied, so the start is filled in before the setter
    // reads it.
    t->SetEase(Ease::Linear).SetTarget(object).OnStart([ref, start, get] {
        if (GameObject* o = ref.Get()) *start = get(o);
    });
    return t;
}

// LocalMoveY's tween: the y of the object's local position, from the y it has when the tween starts. The
// same steps as a value tween with a getter and a setter of that y, without the two functions.
class LocalYTween final : public Tween {
  public:
    LocalYTween(GameObject* object, float y, float duration) : Tween(duration), ref_(object), end_(y) {}

  protected:
    void Begin() override {
        GameObject* o = ref_.Get();
        start_ = o ? o->LocalPosition().y : 0.0f;
    }
    void Apply(float eased, int loop) override {
        GameObject* o = ref_.Get();
        if (!o || o->IsDestroyed()) return;
        float y;
        if (loop == 0) {
            y = Lerp(start_, end_, eased);
        } else {
            // Incremental loops shift by a whole step each: from 2 to 5, loop 1 at eased 0.5 gives
            // 2 + 3 + 1.5 = 6.5.
            const float step = end_ - start_;
            y = start_ + step * static_cast<float>(loop) + step * eased;
        }
        // The position is read afresh each step and only y replaced, so x and z can be moved by
        // something else meanwhile.
        Vector3 p = o->LocalPosition();
        p.y = y;
        o->SetLocalPosition(p);
    }

  private:
    Ref<GameObject> ref_;
    float start_ = 0.0f;
    float end_;
};

Vector3 GetLocalPosition(GameObject* o) {
    return o->LocalPosition();
}
void SetLocalPosition(GameObject* o, const Vector3& v) {
    o->SetLocalPosition(v);
}
Vector3 GetLocalScale(GameObject* o) {
    return o->LocalScale();
}
void SetLocalScale(GameObject* o, const Vector3& v) {
    o->SetLocalScale(v);
}
}  // namespace

TweenPtr TransformTweens::Move(GameObject* object, Vector3 world, float duration) {
    return VectorTween(
        object, world, duration, [](GameObject* o) { return o->WorldPosition(); },
        [](GameObject* o, const Vector3& v) { o->SetWorldPosition(v); });
}

TweenPtr TransformTweens::LocalMove(GameObject* object, Vector3 local, float duration) {
    return VectorTween(object, local, duration, GetLocalPosition, SetLocalPosition);
}

TweenPtr TransformTweens::LocalMoveY(GameObject* object, float y, float duration) {
    if (!object) return nullptr;
    auto t = Manager().Make<LocalYTween>(object, y, duration);
    t->SetTarget(object);
    return t;
}

TweenPtr TransformTweens::Scale(GameObject* object, Vector3 scale, float duration) {
    return VectorTween(object, scale, duration, GetLocalScale, SetLocalScale);
}

// Each angle is blended as a plain number: from 350 to 10 it turns back through 340 degrees, not
// on through 20.
TweenPtr TransformTweens::Rotate(GameObject* object, Vector3 euler, float duration) {
    return VectorTween(
        object, euler, duration, [](GameObject* o) { return o->LocalRotation(); },
        [](GameObject* o, const Vector3& v) { o->SetLocalRotation(v); });
}

// A sine with `vibrato` half waves under a linear fade. With vibrato 2 and elasticity 0.5, t =
// 0.25 gives 1 * 0.75 = 0.75 and t = 0.75 gives -0.5 * 0.25 = -0.125.
float TransformTweens::PunchCurve(float t, int vibrato, float elasticity) {
    // Also covers progress outside 0..1, which an overshooting ease can produce.
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    const float swing = std::sin(t * kPi * static_cast<float>(std::max(1, vibrato)));
    const float fade = 1.0f - t;
    return (swing < 0.0f ? swing * elasticity : swing) * fade;
}

TweenPtr TransformTweens::PunchPosition(GameObject* object, Vector3 punch, float duration, int vibrato,
                                        float elasticity) {
    return OffsetTween(object, duration, GetLocalPosition, SetLocalPosition,
                       [=](float p) { return punch * PunchCurve(p, vibrato, elasticity); });
}

TweenPtr TransformTweens::PunchScale(GameObject* object, Vector3 punch, float duration, int vibrato,
                                     float elasticity) {
    return OffsetTween(object, duration, GetLocalScale, SetLocalScale,
                       [=](float p) { return punch * PunchCurve(p, vibrato, elasticity); });
}

// Vibrato 10 over 0.5 seconds makes 5 steps and six points: zero, four random ones, zero. If the
// product rounds to 1 or less, both points are zero and the object stays put.
TweenPtr TransformTweens::ShakePosition(GameObject* object, float duration, Vector3 strength, int vibrato,
                                        uint32_t seed) {
    // Random points, one per shake, and straight lines between them; the last point is the start.
    const int steps = std::max(1, static_cast<int>(std::lround(vibrato * duration)));
    // All points are drawn now and shared by copies of the setter, so loops and restarts replay
    // the same shake.
    auto points = std::make_shared<std::vector<Vector3>>();
    // A zero state would stay zero through every shift and xor, so seed 0 acts as 1.
    uint32_t s = seed ? seed : 1;
    auto next = [&s] {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 23) - 1.0f;  // -1..1
    };
    points->push_back({});
    for (int i = 1; i < steps; ++i) {
        // With 5 steps the random points are scaled by 0.8, 0.6, 0.4 and 0.2. The braces below
        // evaluate left to right, so x, y and z draw in a fixed order.
        const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(steps);
        points->push_back(
            {strength.x * next() * fade, strength.y * next() * fade, strength.z * next() * fade});
    }
    points->push_back({});
    return OffsetTween(object, duration, GetLocalPosition, SetLocalPosition, [points, steps](float p) {
        const float at = p * static_cast<float>(steps);
        // At p = 1 the product equals steps; the clamp keeps i + 1 inside the list and f becomes
        // 1, landing on the final zero.
        const int i = std::min(steps - 1, static_cast<int>(at));
        const float f = at - static_cast<float>(i);
        return (*points)[static_cast<size_t>(i)] +
               ((*points)[static_cast<size_t>(i) + 1] - (*points)[static_cast<size_t>(i)]) * f;
    });
}

}  // namespace engine::tween
