#pragma once
#include <optional>
#include <string>

// The stored choice of the in-game track: "LobbyBgm" (the track's resource path) and "LobbyBgmInt" (its
// number). Every read and write of the two keys goes through here.
class LobbyBgmChoice {
  public:
    LobbyBgmChoice() = delete;

    struct Stored {
        std::string path;
        int number = 0;
    };

    // The stored choice, or nullopt when "LobbyBgm" is not stored.
    static std::optional<Stored> Read();
    static void Write(const std::string& path, int number);

    static constexpr const char* kPathKey = "LobbyBgm";
    static constexpr const char* kNumberKey = "LobbyBgmInt";
};
