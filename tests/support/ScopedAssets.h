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
    const std::filesystem::path& Path() const { return dir_.Path(); }

  private:
    TempDir dir_;
    std::filesystem::path previous_;
};

}  // namespace testsupport
