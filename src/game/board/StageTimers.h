#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace engine {
class Component;
}
namespace engine::tween {
class Tween;
}

// The timers of the stage being played: the delayed calls and tweens of the shared tween manager and
// the timed routines that the board's rules start. They all belong to the stage: Cancel (the stage
// reset) ends every one of them without running its callback, so nothing left over from a board acts on
// the next one. A delayed call also never runs once the component it works on is gone.
//
//   hub.mStageTimers.DelayedCall(1.5f, cell, [cell] { cell->SetDestroyTimeBombGroup(...); });
//   hub.mStageTimers.Own(engine::tween::TransformTweens::Rotate(needle, angles, 0.3f));
//   hub.mStageTimers.StartRoutine(cell, "Co_TimeBombPang", cell->Co_TimeBombPang(jewel));
//
// Engine delayed calls (engine::Engine::DelayedCall) made with Owner() as their owner end with them.
class StageTimers {
  public:
    using TweenPtr = std::shared_ptr<engine::tween::Tween>;

    StageTimers();
    ~StageTimers();
    StageTimers(const StageTimers&) = delete;
    StageTimers& operator=(const StageTimers&) = delete;

    // Calls fn after `seconds` of scaled time, unless the stage is reset first or `host` is gone.
    TweenPtr DelayedCall(float seconds, const engine::Component* host, std::function<void()> fn);
    // Makes a running tween the stage's; returns it (null stays null).
    TweenPtr Own(TweenPtr tween);
    // Starts a routine on `host` under `name` as the stage's. The routine's id, 0 when it did not start.
    uint64_t StartRoutine(engine::Component* host, std::string name, engine::Routine routine);

    // Ends every delayed call, tween and routine of the stage. Returns how many were running.
    int Cancel();
    // Delayed calls, tweens and routines of the stage still running.
    int ActiveCount() const;
    const void* Owner() const { return this; }

  private:
    struct RoutineEntry {
        std::weak_ptr<char> life;  // the host's
        engine::Component* host = nullptr;
        uint64_t id = 0;
    };
    bool Running(const RoutineEntry& e) const;
    // Drops the finished entries once a list has grown to twice what it kept at its last prune (at
    // least kPruneAt), so each call costs O(1) on the average; a finished entry is never counted.
    void Prune();

    static constexpr size_t kPruneAt = 32;
    std::vector<std::weak_ptr<engine::tween::Tween>> mTweens;
    std::vector<RoutineEntry> mRoutines;
    size_t mTweensPruneAt = kPruneAt;
    size_t mRoutinesPruneAt = kPruneAt;
};
