#pragma once

#include "engine/Vector3.h"

namespace engine {
class GameObject;
}

// What the stage's flow and rules ask of the heads-up display: the top bar's counters and goal slots,
// and the goal icons of the mission banner. The stage screen (FieldUI) is the production display.
class HeadsUpDisplay {
  public:
    virtual ~HeadsUpDisplay() = default;

    // The star marks, the goal-slot list and the goal total cleared for a new stage.
    virtual void ClearMissionSlots() = 0;
    // The goal slots built for the map being played.
    virtual void SettingMissionText() = 0;
    // Every counter refreshed.
    virtual void UpdateText() = 0;
    // One goal slot's count shown, moved by the adjustment.
    virtual void UpdateMissionText(int missionIndex, int adjustment) = 0;
    // One goal icon put into the mission banner's grid.
    virtual void SettingMissionPopUpIcon(int missionIndex, engine::GameObject* grid) = 0;
    // One goal slot ticked: check mark shown, count emptied.
    virtual void SettingMissionClear(int missionIndex) = 0;
    // The world position of the slot's goal icon, the end of its collect flights.
    virtual engine::Vector3 GetGoalPositionByMissionIndex(int missionIndex) = 0;

    // Where a display with no goal icons (none at all, or a test's) puts slot `missionIndex`: a fixed
    // point per slot along the top. A flight's time does not hang on its ends, so every run lands the
    // same frames.
    static engine::Vector3 FixedGoalPosition(int missionIndex) {
        return engine::Vector3(-0.3f + 0.3f * static_cast<float>(missionIndex), 0.9f, 0.0f);
    }
};
