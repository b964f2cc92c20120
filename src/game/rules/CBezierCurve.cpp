/*
 * Runs two strands of coroutines side by side on one icon: MoveStart_update places it along the
 * curve, while ScaleOne, ScaleTwo and ScaleThree change its size, each starting the next. The end
 * of the size chain, not the end of the curve, calls Arrive, which reports to the game manager,
 * switches the icon off and stops the movement.
 */
#include "game/rules/CBezierCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/core/GameManager.h"

namespace {
engine::Vector3 Lerp(const engine::Vector3& a, const engine::Vector3& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

// x of the unit vector along the scale (1/sqrt(3) for an even scale).
float UnitX(const engine::Vector3& s) {
    // For an even scale the result stays near 0.577 at any size, so the size loops compare x with
    // fixed bounds: the factor 1.2 gives about 0.69, 1.4 about 0.81. A zero scale returns 0, which
    // ends each of those loops at once.
    const float len = std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z);
    return len > 0.0f ? s.x / len : 0.0f;
}

void AddToScale(engine::GameObject* o, float d) {
    const engine::Vector3 s = o->LocalScale();
    o->SetLocalScale(engine::Vector3(s.x + d, s.y + d, s.z + d));
}
}  // namespace

engine::Vector3 CBezierCurve::BezierCurve(const engine::Vector3& p1, const engine::Vector3& p2,
                                          const engine::Vector3& p3, float t) {
    // At t 0.5 the three points weigh a quarter, a half and a quarter: x values 0, 4 and 4 give 3.
    return Lerp(Lerp(p1, p2, t), Lerp(p2, p3, t), t);
}

engine::Vector3 CBezierCurve::ControlPoint() const {
    return bLeft ? P2 : engine::Vector3(P2.y, P2.x, P2.z);
}

void CBezierCurve::MoveStart() {
    MemTime = 0.0f;
    MemEndMove = false;
    MemDelay = 0.1f;
    mbFlying = true;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    mMoveRoutine = gm->mStageTimers.StartRoutine(this, "MoveStart_update", MoveStart_update());
    gm->mStageTimers.StartRoutine(this, "ScaleOne", ScaleOne());
}

void CBezierCurve::EndMove() {
    MemEndMove = true;
    if (mMoveRoutine) StopCoroutine(mMoveRoutine);
    mMoveRoutine = 0;
}

engine::Routine CBezierCurve::MoveStart_update() {
    for (;;) {
        if (MemEndMove) co_return;
        if (MemDelay > 0.0f) {
            MemDelay -= engine::Time::DeltaTime();
            co_await engine::NextFrame();
            continue;
        }
        MemDelay = 0.0f;
        // The parameter runs on to 1.1 while Lerp clamps it at 1, so the icon rests on P3 for the
        // last frames.
        if (MemTime < 0.0f || MemTime > 1.1f) co_return;
        GetGameObject()->SetWorldPosition(BezierCurve(P1, ControlPoint(), P3, MemTime));
        MemTime += engine::Time::DeltaTime() * MemSpeed;
        co_await engine::NextFrame();
    }
}

engine::Routine CBezierCurve::ScaleOne() {
    engine::GameObject* o = GetGameObject();
    while (o->LocalScale().x > 1.2f * UnitX(o->LocalScale())) {
        AddToScale(o, -1.5f * engine::Time::DeltaTime());
        co_await engine::NextFrame();
    }
    GameManager* gm = GameManager::Instance();
    if (gm) gm->mStageTimers.StartRoutine(this, "ScaleTwo", ScaleTwo());
}

engine::Routine CBezierCurve::ScaleTwo() {
    engine::GameObject* o = GetGameObject();
    while (o->LocalScale().x < 1.4f * UnitX(o->LocalScale())) {
        AddToScale(o, 10.0f * engine::Time::DeltaTime());
        co_await engine::NextFrame();
    }
    GameManager* gm = GameManager::Instance();
    if (gm) gm->mStageTimers.StartRoutine(this, "ScaleThree", ScaleThree());
}

engine::Routine CBezierCurve::ScaleThree() {
    engine::GameObject* o = GetGameObject();
    while (o->LocalScale().x > 1.2f * UnitX(o->LocalScale())) {
        AddToScale(o, -10.0f * engine::Time::DeltaTime());
        co_await engine::NextFrame();
    }
    Arrive();
}

void CBezierCurve::Arrive() {
    mbFlying = false;
    GameManager* gm = GameManager::Instance();
    if (gm) {
        gm->Hud().UpdateMissionText(MemMissionIndex, -1);
        gm->CheckMissionCount();
    }
    GetGameObject()->SetActive(false);
    EndMove();
}

void CBezierCurve::ArriveNow() {
    if (!mbFlying) return;
    // Must come before Arrive: a size routine still running would reach Arrive again and lower the
    // count twice.
    StopAllCoroutines();
    Arrive();
}
