#pragma once
#include <map>
#include <string>

#include "game/data/StageProgressStore.h"

// Stage progress kept in memory, for tools, fuzzers, benchmarks and tests.
class MemoryStageProgressStore : public StageProgressStore {
  public:
    std::map<std::string, int> mValues;
    bool HasKey(const std::string& key) override { return mValues.count(key) > 0; }
    int GetInt(const std::string& key) override { return mValues.at(key); }
    void SetInt(const std::string& key, int value) override { mValues[key] = value; }
};
