#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Where the game finds its built assets and keeps the player's data.
class Paths {
  public:
    static std::filesystem::path ExeDir();
    // $XDG_DATA_HOME/tarsel-quillon, else ~/.local/share/tarsel-quillon.
    static std::filesystem::path DefaultDataDir();
    static void SetDataDir(const std::filesystem::path& dir);
    static const std::filesystem::path& DataDir();
    // Creates the data folder when missing; false (logged) when it cannot.
    static bool EnsureDataDir();
    static void SetAssetsDir(const std::filesystem::path& dir);
    static const std::filesystem::path& AssetsDir();
};

}  // namespace engine
