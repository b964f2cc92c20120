#pragma once
// LobbyRun: the whole game started in-process with --lobby (testsupport::GameRun): the title, its start
// button pressed, then the lobby; run until the lobby screen holds the focus with its curtain up.
//
//   LobbyRun lobby;
//   ASSERT_TRUE(lobby.Start());
//   lobby.Hub()->SetiClearLevel(9);
//   lobby.Reenter();  // the lobby drawn again from the profile
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Singleton.h"
#include "game/core/FakeLoading.h"
#include "game/core/GameManager.h"
#include "game/lobby/LobbyUI.h"
#include "support/GameRun.h"

struct LobbyRun {
    explicit LobbyRun(std::string popup = "", nlohmann::json settings = nlohmann::json::object())
        : run(std::move(settings), 7, "", std::nullopt, false, true, std::move(popup)) {}

    testsupport::GameRun run;

    GameManager* Hub() const { return engine::Registered<GameManager>::Get(); }
    LobbyUI* Lobby() const {
        GameManager* gm = Hub();
        return gm ? gm->mLobbyUI.Get() : nullptr;
    }
    bool CurtainDown() const {
        const FakeLoading* curtain = engine::Registered<FakeLoading>::Get();
        return !curtain || !curtain->isLoading;
    }
    bool InLobby(int64_t maxFrames = 60 * 40) {
        return run->RunUntil(
            [this] {
                GameManager* gm = Hub();
                return gm && Lobby() && gm->mSceneType == SceneType::Lobby && CurtainDown() &&
                       !Lobby()->EntryWaiting() && gm->HasUIFocus(Lobby()->GetGameObject());
            },
            maxFrames);
    }
    bool Start() { return run.Start() && InLobby(); }
    // The lobby scene loaded again, so its first frame draws the profile as it is now.
    bool Reenter() {
        Hub()->LoadLobby();
        run->RunFrames(2);
        return InLobby();
    }
    static std::string Path(const std::string& inLobby) { return "UI Root/LobbyUI/" + inLobby; }
    // Active or not.
    engine::GameObject* Find(const std::string& inLobby) const {
        LobbyUI* ui = Lobby();
        return ui ? ui->GetGameObject()->Find(inLobby) : nullptr;
    }
    bool Click(const std::string& inLobby) {
        const bool ok = run->Click(Path(inLobby));
        run->RunFrames(2);
        return ok;
    }
    void Shot(const std::string& name) {
        const std::filesystem::path shots = std::filesystem::path(TQ_ASSETS_DIR).parent_path() / "shots";
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(run->SaveScreenshot((shots / name).string()));
    }
};

// The start popup's opener was reached: its popup is on top, or (while the popup is built elsewhere) its
// opener said so.
inline bool StartPopupReached(const engine::LogCapture& log, GameManager& gm) {
    if (engine::GameObject* top = gm.PeekUIFocus(); top && top->Name() == "StartPopup") return true;
    for (const auto& line : log.Lines())
        if (line.find("ShowStartPopup") != std::string::npos &&
            line.find("Prefabs/UI/StartPopup") != std::string::npos)
            return true;
    return false;
}
