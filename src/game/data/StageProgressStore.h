#pragma once
#include <string>

// The stored integers the stage table reads and completes at load ("miStarNum_" and "miStageClear_"
// plus the stage number). The game passes its tamper-checked preference store; tests pass a map.
class StageProgressStore {
  public:
    virtual ~StageProgressStore() = default;
    virtual bool HasKey(const std::string& key) = 0;
    virtual int GetInt(const std::string& key) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
};
