#pragma once
#include <filesystem>

namespace testsupport {

// A fresh folder under the system temp folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Points the data folder at a fresh temp folder for one test and back afterwards.
class ScopedDataDir {
public:
    ScopedDataDir();
    ~ScopedDataDir();
    const std::filesystem::path& Path() const { return dir_.Path(); }

private:
    TempDir dir_;
    std::filesystem::path previous_;
};

}  // namespace testsupport
