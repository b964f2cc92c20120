#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/data/TableReaderHost.h"

// A table-registry host that keeps the progress it is told in memory: the registry's host before a game
// manager exists, and the host of tools, fuzzers and tests. `today` and `minDate` empty: the clock's
// date and the device culture's minimum date text.
struct MemoryTableReaderHost : TableReaderHost {
    LanguageType language = LanguageType::Japanese;
    int firstAccess = 0;
    int chapter = 1, epAllEnd = 0, episode = 1, epFirstLook = 1;
    std::map<std::string, std::string> stored;
    std::vector<std::string> dates, rewards;
    std::string today;
    std::string minDate;

    LanguageType CurLanguageType() const override { return language; }
    int FirstAccess() const override { return firstAccess; }
    int Int_ChapterNumber() const override { return chapter; }
    void SetInt_ChapterNumber(int v) override {
        chapter = v;
        stored["ChapterNum"] = std::to_string(v);
    }
    int Int_IsEpAllEnd() const override { return epAllEnd; }
    void SetInt_IsEpAllEnd(int v) override { epAllEnd = v; }
    int Int_EpisodeNumber() const override { return episode; }
    void SetInt_EpisodeNumber(int v) override { episode = v; }
    int Int_EpFirstLook() const override { return epFirstLook; }
    void SetInt_EpFirstLook(int v) override { epFirstLook = v; }
    bool HasKey(const std::string& key) const override { return stored.count(key) > 0; }
    std::optional<std::string> GetStoredString(const std::string& key) const override {
        auto it = stored.find(key);
        if (it == stored.end()) return std::nullopt;
        return it->second;
    }
    std::vector<std::string>& SaveJsonData() override { return dates; }
    std::vector<std::string>& SaveJsonReword() override { return rewards; }
    std::string NowDateTime_YYYYMMDD() const override;
    std::string MinDateTimeText() const override;
};
