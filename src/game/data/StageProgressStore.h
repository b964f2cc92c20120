#pragma once
#include <optional>
#include <string>

// The stored progress of each stage: its best star count ("miStarNum_" plus the stage number) and its
// first-clear gift flag ("miStageClear_" plus the stage number: 1 while the gift is due, 0 once given).
// The only place those keys are made. The game stores them in its tamper-checked preference store; tools
// and tests keep them in a map.
class StageProgressStore {
  public:
    virtual ~StageProgressStore() = default;

    // The stored value of a stage, or nullopt when none is stored.
    std::optional<int> StoredStars(int stage) { return Stored(StarKey(stage)); }
    void SetStars(int stage, int stars) { SetInt(StarKey(stage), stars); }
    std::optional<int> StoredClearFlag(int stage) { return Stored(ClearKey(stage)); }
    void SetClearFlag(int stage, int flag) { SetInt(ClearKey(stage), flag); }

  protected:
    // The store under the keys.
    virtual bool HasKey(const std::string& key) = 0;
    virtual int GetInt(const std::string& key) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;

  private:
    static std::string StarKey(int stage) { return "miStarNum_" + std::to_string(stage); }
    static std::string ClearKey(int stage) { return "miStageClear_" + std::to_string(stage); }
    std::optional<int> Stored(const std::string& key) {
        if (!HasKey(key)) return std::nullopt;
        return GetInt(key);
    }
};
