#pragma once
// A game manager over a fresh data folder, the shipped settings, a fixed time zone and a wall clock the
// test sets and moves; the engine on the fixed 1/60 s clock with a seeded random generator.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/Settings.h"
#include "game/core/DateTime.h"
#include "game/core/EncryptedPlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/core/LocalClock.h"
#include "platform/Crypto.h"
#include "platform/PreferenceStore.h"
#include "support/TempDir.h"

namespace testsupport {

// A wall clock that stands still until moved.
class ManualClock final : public LocalClock {
  public:
    TimePoint Now() const override { return now_; }
    // A local date and time in the current time zone.
    void SetLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        std::tm tm{};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = hour;
        tm.tm_min = minute;
        tm.tm_sec = second;
        tm.tm_isdst = -1;
        now_ = std::chrono::system_clock::from_time_t(std::mktime(&tm));
    }
    void Advance(double seconds) {
        now_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(seconds));
    }

  private:
    TimePoint now_ = std::chrono::system_clock::from_time_t(0);
};

// Installs a clock for the scope.
class ScopedLocalClock {
  public:
    explicit ScopedLocalClock(const LocalClock& clock) { LocalClock::Install(&clock); }
    ~ScopedLocalClock() { LocalClock::Install(nullptr); }
};

// TZ for the scope ("UTC0", "KST-9").
class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const char* tz) {
        if (const char* old = getenv("TZ")) previous_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::optional<std::string> previous_;
};

// The shipped settings (config/settings.json) for the scope, with a patch merged over them.
class ScopedShippedSettings {
  public:
    explicit ScopedShippedSettings(const nlohmann::json& patch = nlohmann::json::object())
        : previous_(engine::Settings::Json()) {
        EXPECT_TRUE(engine::Settings::Load(std::string(TQ_SOURCE_DIR) + "/config/settings.json"));
        nlohmann::json merged = engine::Settings::Json();
        merged.merge_patch(patch);
        engine::Settings::Set(std::move(merged));
    }
    ~ScopedShippedSettings() { engine::Settings::Set(previous_); }

  private:
    nlohmann::json previous_;
};

// The check text digest a write of `valueText` under word `index` must leave.
inline std::string ExpectedCheck(const char* type, int index, const std::string& valueText) {
    const auto& prefs = engine::Settings::Json().at("playerPrefs");
    return platform::Crypto::Md5Hex(std::string(type) + "_" + prefs.at("privateKey").get<std::string>() +
                                    "_" + prefs.at("keys").at(static_cast<size_t>(index)).get<std::string>() +
                                    "_" + valueText);
}

struct ProfileFixture : ::testing::Test {
    ScopedDataDir data;
    ScopedShippedSettings settings;
    ScopedTimeZone zone{"UTC0"};
    ManualClock clock;
    ScopedLocalClock installed{clock};
    std::unique_ptr<engine::Engine> eng;

    ProfileFixture() { clock.SetLocal(2024, 1, 31, 10, 0, 0); }
    ~ProfileFixture() override {
        if (eng) eng->Shutdown();
    }

    // A new engine and the manager its first access makes (Init reads the stored profile).
    GameManager& Start() {
        eng = std::make_unique<engine::Engine>(engine::Clock::Fixed(), 7);
        GameManager* gm = GameManager::Instance();
        EXPECT_NE(gm, nullptr);
        return *gm;
    }
    // The app quits (its hooks run) and starts again.
    GameManager& Restart() {
        if (eng) eng->Shutdown();
        eng.reset();
        return Start();
    }
    void RunSeconds(double seconds) { eng->RunFrames(static_cast<int64_t>(seconds * 60.0 + 0.5)); }

    // The store under the tamper-checked layer: hand edits go here.
    static platform::PreferenceStore& Raw() { return platform::PreferenceStore::Shared(); }
};

}  // namespace testsupport
