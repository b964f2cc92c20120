#pragma once
#include "game/data/StageProgressStore.h"

// The stage stars and clear flags ("miStarNum_" and "miStageClear_" plus the stage number) in the
// tamper-checked store: what the stage table reads and completes when the level tables load.
class PlayerPrefsStageProgress final : public StageProgressStore {
  public:
    bool HasKey(const std::string& key) override;
    int GetInt(const std::string& key) override;
    void SetInt(const std::string& key, int value) override;
};
