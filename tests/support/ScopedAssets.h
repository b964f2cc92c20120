#pragma once
#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace testsupport {

// Points the assets folder at a fresh temp folder for one test (caches cleared both ways).
class ScopedAssets {
  public:
    ScopedAssets();
    ~ScopedAssets();
    ScopedAssets(const ScopedAssets&) = delete;
    ScopedAssets& operator=(const ScopedAssets&) = delete;
    // Writes a file under the folder ("Scenes/Title.json").
    void Put(const std::string& relativePath, const std::string& text);
    // Links every file of the folder it replaced, so a test changes only what it adds.
    void LinkAll();
    // Links a file of the replaced folder under another name
    // ("Table/Dialog/GameTable_Ch1_Eng.bin" as "Table/Dialog/GameTable_Ch2_Eng.bin").
    void Link(const std::string& from, const std::string& to);
    // LinkAll, and chapter 1's episode and quiz talk tables again as chapters 2..count: `count` chapters
    // shipped.
    void ShipChapters(int count);
    const std::filesystem::path& Path() const { return dir_.Path(); }

  private:
    TempDir dir_;
    std::filesystem::path previous_;
};

}  // namespace testsupport
