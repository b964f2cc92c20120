#pragma once
// A game-manager stand-in for the registry tests, and a scratch assets folder.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Paths.h"
#include "engine/Resources.h"
#include "game/data/MemoryTableReaderHost.h"
#include "support/TempDir.h"

// The registry tests' host: the in-memory one on a fixed day.
struct TestHost : MemoryTableReaderHost {
    TestHost() {
        today = "2026. 12. 17";
        minDate = "0001-01-01 AM 12:00:00";
    }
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
