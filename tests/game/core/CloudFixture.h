#pragma once
// The game manager as far as the games service and the cloud save reach: the table registry, the level
// tables and the gallery loaded, the service's answers dispatched every frame, over a data folder that
// can be "reinstalled" (a fresh folder holding only the games service's own folder, as a cloud would).
// The engine runs on the fixed 1/60 s clock with a wall clock the test sets.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "ProfileFixture.h"
#include "SpyGamesService.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/data/TableReader.h"
#include "platform/Base64.h"
#include "platform/Files.h"
#include "services/Services.h"
#include "support/TempDir.h"

namespace testsupport {

struct CloudFixture : ::testing::Test {
    std::optional<ScopedDataDir> data{std::in_place};
    ScopedShippedSettings settings;
    ScopedTimeZone zone{"UTC0"};
    ManualClock clock;
    ScopedLocalClock installed{clock};
    std::unique_ptr<engine::Engine> eng;
    GameManager* gm = nullptr;
    // Boot installs a spy over the local service when set; `spy` is the installed one.
    bool useSpy = false;
    SpyGamesService* spy = nullptr;

    CloudFixture() { clock.SetLocal(2024, 1, 31, 10, 0, 0); }
    ~CloudFixture() override {
        Stop();
        services::Services::InstallStandIns();
    }

    void Stop() {
        if (eng) eng->Shutdown();
        eng.reset();
        gm = nullptr;
        spy = nullptr;
    }

    // One start of the app: a fresh service client (set up, nobody signed in), the manager, its first
    // frame, the level tables and the gallery.
    GameManager& Boot() {
        Stop();
        services::Services::InstallStandIns();
        if (useSpy) {
            auto s = std::make_unique<SpyGamesService>();
            spy = s.get();
            services::Services::Install(std::move(s));
        }
        eng = std::make_unique<engine::Engine>(engine::Clock::Fixed(), 7);
        eng->AddFrameHook(engine::FramePhase::Input, [] { services::Services::Games().DispatchCompleted(); });
        engine::GameObject::Create("TableReader")->AddComponent<TableReader>();
        gm = GameManager::Instance();
        EXPECT_NE(gm, nullptr);
        eng->RunFrame();
        EXPECT_TRUE(gm->LoadLevelTables(gm->StoredStageProgress()));
        gm->LoadPictureIsNew();
        gm->InitLogIn();
        return *gm;
    }

    // A new install with nothing of the old data.
    GameManager& FreshInstall() {
        Stop();
        data.reset();
        data.emplace();
        return Boot();
    }

    // A new install on a device that keeps the games service's folder: nothing else of the old data.
    GameManager& Reinstall() {
        Stop();
        TempDir keep;
        const auto games = data->Path() / "games";
        if (std::filesystem::exists(games))
            std::filesystem::copy(games, keep / "games", std::filesystem::copy_options::recursive);
        data.reset();
        data.emplace();
        if (std::filesystem::exists(keep / "games"))
            std::filesystem::copy(keep / "games", data->Path() / "games",
                                  std::filesystem::copy_options::recursive);
        return Boot();
    }

    // The store under the tamper-checked layer: hand edits go here.
    static platform::PreferenceStore& Raw() { return platform::PreferenceStore::Shared(); }

    void RunSeconds(double seconds) { eng->RunFrames(static_cast<int64_t>(seconds * 60.0 + 0.5)); }

    // An interactive sign-in, answered.
    void SignIn() {
        gm->GoogleLogIn({}, {});
        eng->RunFrame();
        ASSERT_TRUE(gm->GoogleLogInCheck());
    }
    // Frames until the save and any save waiting behind it are written.
    bool WaitForSave(int64_t frames = 60) {
        return eng->RunUntil(
            [this] {
                return !gm->isSaving && !gm->HasPendingSave() && !gm->IsCoroutineRunning("GoogleSave");
            },
            frames);
    }
    bool WaitForLoad(int64_t frames = 60) {
        return eng->RunUntil([this] { return !gm->isLoading; }, frames);
    }

    services::LocalGamesService& Local() {
        if (spy) return spy->inner;
        return dynamic_cast<services::LocalGamesService&>(services::Services::Games());
    }
    // The service's stored slot of the signed-in player ({"versions": [...]}).
    std::string SlotFile() const {
        const std::string user = services::Services::Games().UserId();
        return "games/" + user + "/slots/" + GameManager::SlotName(user) + ".json";
    }
    nlohmann::json Slot() const {
        auto text = platform::Files::Read(SlotFile());
        return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    }
    // The payload of the slot's (first) version.
    nlohmann::json SlotPayload() const {
        const nlohmann::json slot = Slot();
        if (!slot.is_object() || !slot.contains("versions") || slot["versions"].empty()) return {};
        auto bytes = platform::Base64::Decode(slot["versions"][0]["data"].get<std::string>());
        if (!bytes) return {};
        return nlohmann::json::parse(std::string(bytes->begin(), bytes->end()), nullptr, false);
    }
};

}  // namespace testsupport
