#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// config/settings.json: every key, id and endpoint the game reads. Loaded once at start-up.
class Settings {
  public:
    // Reads and parses the file; on failure logs and returns false with a message naming the file.
    static bool Load(const std::string& path, std::string* error = nullptr);
    // Replaces the settings (tests).
    static void Set(nlohmann::json values);
    static const nlohmann::json& Json();
    // Moves with every Load that took and every Set, so what was read from the settings can tell it
    // is stale.
    static uint64_t Generation();
    static const std::string& Path();

    // Dotted keys reach into objects: "gamesService.leaderboardId".
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static int GetInt(const std::string& key, int fallback = 0);
    static double GetDouble(const std::string& key, double fallback = 0.0);
    static bool GetBool(const std::string& key, bool fallback = false);
    static bool Has(const std::string& key);

  private:
    static const nlohmann::json* Find(const std::string& key);
};

}  // namespace engine
