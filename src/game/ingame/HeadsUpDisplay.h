#pragma once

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
};
