#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"

// The flight of one collect icon: after a short wait it runs along a quadratic curve from the item
// (P1) past the control point (P2) to the goal icon (P3), then shrinks, pops and arrives: the goal's
// shown count goes down by one and the missions are checked again. Every step is one frame of scaled
// time, so a headless run flies exactly as a window does.
class CBezierCurve : public engine::Component {
  public:
    bool MemEndMove = true;  // the flight is over, or has not started
    float MemTime = 0.0f;    // curve parameter of the current frame
    float MemDelay = 0.1f;   // seconds still to wait before moving
    float MemSpeed = 3.0f;   // curve parameter gained per second
    engine::Vector3 P1, P2, P3;
    int MemMissionIndex = 0;  // the slot whose goal count the arrival lowers
    float MemCurveSize = 0.66f;
    bool bLeft = true;  // false: the control point's x and y trade places
    // The flight is under way (from MoveStart, or from its first tween, to the arrival).
    bool mbFlying = false;

    // Starts the movement and the first size routine of a prepared icon.
    void MoveStart();
    // Marks the flight over and stops its movement.
    void EndMove();
    // The arrival at once, for an icon taken again while it still flies: its count is not lost.
    void ArriveNow();
    static engine::Vector3 BezierCurve(const engine::Vector3& p1, const engine::Vector3& p2,
                                       const engine::Vector3& p3, float t);
    // The control point the flight bends through.
    engine::Vector3 ControlPoint() const;

    engine::Routine MoveStart_update();
    engine::Routine ScaleOne();
    engine::Routine ScaleTwo();
    engine::Routine ScaleThree();

  private:
    void Arrive();
    uint64_t mMoveRoutine = 0;
};
