#pragma once
#include "game/data/StageProgressStore.h"

// The stage stars and clear flags in the tamper-checked store: what the stage table reads and completes
// when the level tables load, the cloud save carries and the stage clear's gift marks.
class PlayerPrefsStageProgress final : public StageProgressStore {
  protected:
    bool HasKey(const std::string& key) override;
    int GetInt(const std::string& key) override;
    void SetInt(const std::string& key, int value) override;
};
