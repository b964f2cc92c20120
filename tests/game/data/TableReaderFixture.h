#pragma once
// A game-manager stand-in for the registry tests, and a scratch assets folder.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Paths.h"
#include "engine/Resources.h"
#include "game/data/TableReaderHost.h"
#include "support/TempDir.h"

struct TestHost : TableReaderHost {
    LanguageType language = LanguageType::Japanese;
    int firstAccess = 0;
    int chapter = 1, epAllEnd = 0, episode = 1, epFirstLook = 1;
    std::map<std::string, std::string> stored;
    std::vector<std::string> dates, rewards;
    std::string today = "2026. 12. 17";
    std::string minDate = "0001-01-01 AM 12:00:00";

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
    std::string NowDateTime_YYYYMMDD() const override { return today; }
    std::string MinDateTimeText() const override { return minDate; }
};

// Points the assets folder at a fresh folder for one test (and back afterwards).
class ScratchAssets {
  public:
    ScratchAssets() : previous_(engine::Paths::AssetsDir()) {
        engine::Paths::SetAssetsDir(dir_.Path());
        engine::Resources::ClearCache();
    }
    ~ScratchAssets() {
        engine::Paths::SetAssetsDir(previous_);
        engine::Resources::ClearCache();
    }
    // Copies a built table ("Table/Dialog/GameTable_Ch1_Eng") under another resource path.
    void Copy(const std::string& from, const std::string& to) const {
        auto dst = dir_.Path() / (to + ".bin");
        std::filesystem::create_directories(dst.parent_path());
        std::filesystem::copy_file(previous_ / (from + ".bin"), dst,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    void Write(const std::string& to, const std::vector<uint8_t>& bytes) const {
        auto dst = dir_.Path() / (to + ".bin");
        std::filesystem::create_directories(dst.parent_path());
        std::FILE* f = std::fopen(dst.c_str(), "wb");
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    const std::filesystem::path& Built() const { return previous_; }

  private:
    testsupport::TempDir dir_;
    std::filesystem::path previous_;
};
