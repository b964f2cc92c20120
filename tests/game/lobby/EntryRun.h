#pragma once
// EntryRun: the whole game on a fresh data folder, started without developer flags, as a player starts
// it: the title's start button pressed, then the lobby with its entry. Restart() starts the app again on
// the same data, as after a kill (every profile value is stored when it is set). The wall clock is a
// manual one in UTC. EntryTalk records the lobby's talk calls; its StartLobby runs the unlock sequence.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../core/ProfileFixture.h"
#include "app/Runtime.h"
#include "engine/GameObject.h"
#include "engine/Singleton.h"
#include "game/core/FakeLoading.h"
#include "game/core/GameManager.h"
#include "game/lobby/LobbyTalk.h"
#include "game/lobby/LobbyUI.h"
#include "support/GameRun.h"

struct EntryTalk : LobbyTalk {
    bool wait = false;
    std::vector<std::string> calls;
    void ResetWaitTime() override {}
    void StopWaitDialog() override {}
    void LeftClickCheck() override {}
    void RightClickCheck() override {}
    void ActionSpecialTalk(bool, int) override {}
    bool touchLeftClick() const override { return false; }
    int activeIndex() const override { return 0; }
    bool waitEpFirstLookSetting() const override { return wait; }
    void SetwaitEpFirstLookSetting(bool value) override { wait = value; }
    void ResetLobbyDialogData() override { calls.push_back("ResetLobbyDialogData"); }
    void StartLobby() override {
        calls.push_back("StartLobby");
        GameManager* gm = engine::Registered<GameManager>::Get();
        if (LobbyUI* lobby = gm ? gm->mLobbyUI.Get() : nullptr)
            lobby->StartCoroutine("EntryTalk", Greet(lobby, this));
    }
    static engine::Routine Greet(LobbyUI* lobby, EntryTalk* talk) {
        co_await lobby->UnlockPopUp();
        GameManager* gm = engine::Registered<GameManager>::Get();
        talk->calls.push_back(gm && gm->TakeEpisodeJustCleared() ? "greeting: episode cleared" : "greeting");
        talk->wait = false;
    }
};

struct EntryRun {
    testsupport::ScopedTimeZone zone{"UTC0"};
    testsupport::ManualClock clock;
    testsupport::ScopedLocalClock installed{clock};
    testsupport::TempDir data;
    nlohmann::json settings;
    std::unique_ptr<app::Runtime> runtime;
    EntryTalk talk;
    bool fakeTalk = true;  // false: the game's own talk manager talks

    explicit EntryRun(nlohmann::json patch = nlohmann::json::object()) : settings(std::move(patch)) {
        clock.SetLocal(2024, 6, 1, 10, 0, 0);
    }
    ~EntryRun() { Stop(); }

    void Stop() {
        if (GameManager* gm = Hub()) gm->UseLobbyTalk(nullptr);
        runtime.reset();
    }
    GameManager* Hub() const { return engine::Registered<GameManager>::Get(); }
    LobbyUI* Lobby() const {
        GameManager* gm = Hub();
        return gm ? gm->mLobbyUI.Get() : nullptr;
    }
    app::Runtime& Run() { return *runtime; }
    void RunSeconds(double seconds) { runtime->RunFrames(static_cast<int64_t>(seconds * 60.0 + 0.5)); }
    // Every popup above the lobby hidden, then half a second run.
    void CloseToLobby() {
        while (Top() && TopName() != "LobbyUI") Hub()->HidePopup(Top());
        RunSeconds(0.5);
    }
    bool CurtainDown() const {
        const FakeLoading* curtain = engine::Registered<FakeLoading>::Get();
        return !curtain || !curtain->isLoading;
    }
    // The app started (again) on this data folder; `before` runs on the manager before the title's
    // button is pressed. Ends in the lobby with its curtain up.
    bool Start(const std::function<void(GameManager&)>& before = nullptr) {
        Stop();
        talk.calls.clear();
        runtime = std::make_unique<app::Runtime>(testsupport::GameRun::Options(data, settings, 7, ""));
        if (!runtime->Start()) return false;
        const char* button = "UI Root/Title/Btn_Start";
        if (!runtime->RunUntil(
                [&] {
                    engine::GameObject* b = engine::GameObject::FindByName(button);
                    return b && b->ActiveInHierarchy() && Hub();
                },
                60 * 30))
            return false;
        if (fakeTalk) Hub()->UseLobbyTalk(&talk);
        if (before) before(*Hub());
        for (int tries = 0; tries < 10; ++tries) {
            runtime->Click(button);
            if (runtime->RunUntil([&] { return Lobby() != nullptr; }, 60)) break;
        }
        return EnteredLobby();
    }
    // The lobby loaded again from the profile as it is now.
    bool Reenter(const std::function<void(GameManager&)>& before = nullptr) {
        if (before) before(*Hub());
        talk.calls.clear();
        Hub()->LoadLobby();
        runtime->RunFrames(2);
        return EnteredLobby();
    }
    bool EnteredLobby() {
        return runtime->RunUntil(
            [&] { return Lobby() && Hub()->mSceneType == SceneType::Lobby && CurtainDown(); }, 60 * 40);
    }
    engine::GameObject* Top() const { return Hub() ? Hub()->PeekUIFocus() : nullptr; }
    std::string TopName() const { return Top() ? Top()->Name() : std::string(); }
    // The opening scene on top, closed by the back key (its close opens the gift); false when it is
    // not on top.
    bool PastOpeningScene() {
        if (TopName() != "Panel_Dialogue") return false;
        runtime->PressBackKey();
        RunSeconds(0.2);
        return true;
    }
    // The lobby holds the focus and its entry has run to its end.
    bool Rested() const { return Lobby() && !Lobby()->EntryWaiting() && TopName() == "LobbyUI"; }
};

// The opener of a story panel was reached: its line (the panel's, or its not-built warning) was logged.
inline bool OpenerReached(const engine::LogCapture& log, const std::string& opener) {
    for (const auto& line : log.Lines())
        if (line.find(opener + ":") != std::string::npos) return true;
    return false;
}
