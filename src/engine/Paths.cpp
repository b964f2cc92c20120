/*
 * Keeps the data and assets folders in two statics that are made on first use from the defaults
 * and can be replaced later. DataDir and AssetsDir return references to them, so a later Set call
 * also changes what an earlier caller holds. Choosing a data folder does not create it;
 * EnsureDataDir does.
 */
#include "engine/Paths.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/Log.h"

namespace engine {
namespace {
std::filesystem::path& DataDirRef() {
    static std::filesystem::path dir = Paths::DefaultDataDir();
    return dir;
}
std::filesystem::path& AssetsDirRef() {
    static std::filesystem::path dir = Paths::ExeDir() / "assets";
    return dir;
}
}  // namespace

std::filesystem::path Paths::ExeDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path();
    return exe.parent_path();
}

std::filesystem::path Paths::DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (xdg && *xdg) return std::filesystem::path(xdg) / "tarsel-quillon";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "tarsel-quillon";
    return std::filesystem::current_path() / "tarsel-quillon-data";
}

void Paths::SetDataDir(const std::filesystem::path& dir) {
    DataDirRef() = dir;
}
const std::filesystem::path& Paths::DataDir() {
    return DataDirRef();
}

bool Paths::EnsureDataDir() {
    std::error_code ec;
    std::filesystem::create_directories(DataDirRef(), ec);
    // The error code decides, since create_directories also returns false when the folder is
    // already there.
    if (ec) {
        LogError("cannot create data folder " + DataDirRef().string() + ": " + ec.message());
        return false;
    }
    return true;
}

void Paths::SetAssetsDir(const std::filesystem::path& dir) {
    AssetsDirRef() = dir;
}
const std::filesystem::path& Paths::AssetsDir() {
    return AssetsDirRef();
}

}  // namespace engine
