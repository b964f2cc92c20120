#pragma once
// The whole game started in-process for a scenario test: headless on the fixed 1/60 s clock, a seeded
// random generator, a fresh data folder and the shipped settings (with a patch). Link tq_runtime.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/Runtime.h"
#include "engine/Log.h"
#include "platform/draw/DrawList.h"
#include "support/TempDir.h"

namespace testsupport {

// The scenes loaded while `log` captured, in order (from the "Scene loaded: <name>" lines).
inline std::vector<std::string> ScenesLoaded(const engine::LogCapture& log) {
    std::vector<std::string> out;
    const std::string mark = "Scene loaded: ";
    for (const auto& line : log.Lines())
        if (auto at = line.find(mark); at != std::string::npos) out.push_back(line.substr(at + mark.size()));
    return out;
}

class GameRun {
  public:
    explicit GameRun(nlohmann::json settingsPatch = nlohmann::json::object(), uint64_t seed = 7,
                     std::string show = "", std::optional<int> stage = std::nullopt, bool autoplay = false,
                     bool lobby = false, std::string popup = "")
        : runtime_(Options(data_, std::move(settingsPatch), seed, std::move(show), stage, autoplay, lobby,
                           std::move(popup))) {}

    static app::RuntimeOptions Options(const TempDir& data, nlohmann::json patch, uint64_t seed,
                                       std::string show, std::optional<int> stage = std::nullopt,
                                       bool autoplay = false, bool lobby = false, std::string popup = "") {
        app::RuntimeOptions o;
        o.headless = true;
        o.seed = seed;
        o.dataDir = data.Path().string();
        o.configPath = std::string(TQ_SOURCE_DIR) + "/config/settings.json";
        // The backend client's requests go to a closed port unless the test names a backend.
        if (patch.is_object() && (!patch.contains("backend") || patch["backend"].is_object()) &&
            !patch["backend"].contains("endpoint"))
            patch["backend"]["endpoint"] = "http://127.0.0.1:1/request/";
        o.settingsPatch = std::move(patch);
        o.show = std::move(show);
        o.stage = stage;             // --stage: through the title and the lobby into this stage
        o.autoplay = autoplay;       // --autoplay: the stage played by the developer driver
        o.lobby = lobby;             // --lobby: through the title into the lobby, staying there
        o.popup = std::move(popup);  // --popup: then this popup opener in the lobby
        return o;
    }

    bool Start() { return runtime_.Start(); }
    app::Runtime& Runtime() { return runtime_; }
    app::Runtime* operator->() { return &runtime_; }
    const TempDir& Data() const { return data_; }

    // Seconds of simulated time at 60 frames a second.
    void RunSeconds(double seconds) { runtime_.RunFrames(static_cast<int64_t>(seconds * 60.0 + 0.5)); }
    // Items of the last frame whose tag (sprite name or texture path) or text contains `part`.
    size_t CountDrawn(const std::string& part) const {
        size_t n = 0;
        for (const auto& item : runtime_.LastFrame().Items())
            if (item.tag.find(part) != std::string::npos ||
                platform::PlainText(item).find(part) != std::string::npos)
                ++n;
        return n;
    }

  private:
    TempDir data_;  // before the runtime, so it outlives it
    app::Runtime runtime_;
};

}  // namespace testsupport
