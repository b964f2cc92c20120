#pragma once
#include "engine/Ref.h"
#include "game/core/HubPart.h"
#include "game/lobby/LobbyTalk.h"

class LobbyUI;

// The lobby's share of the game manager: the lobby screen it keeps for the lobby's parts, and the talk
// manager's side of the lobby (LobbyTalk, DialogManager's). While the application quits there is no
// talk manager: the manager's own stand-in says nothing and keeps only the tap gate. A test puts a fake
// in place with UseLobbyTalk (nullptr restores it). Operations in LobbyState.cpp.
class LobbyState : public HubPart<LobbyState>, private LobbyTalk {
  public:
    // The lobby screen at "UI Root/LobbyUI", found when the lobby starts (InitLobby). A handle: it reads
    // null once the lobby scene is gone, and every refresh of the lobby from elsewhere checks it.
    engine::Ref<LobbyUI> mLobbyUI;

    // mLobbyUI := the lobby screen on the object at "UI Root/LobbyUI" (null when there is none).
    void FindLobbyUI();

    LobbyTalk& LobbyTalks();
    void UseLobbyTalk(LobbyTalk* talk) { mLobbyTalk = talk; }

    // The unlock sequence advanced the story in this run: the greeting's episode-clear talk is due. Read
    // once: the answer is cleared.
    void SetEpisodeJustCleared() { mbEpisodeJustCleared = true; }
    bool TakeEpisodeJustCleared() {
        const bool cleared = mbEpisodeJustCleared;
        mbEpisodeJustCleared = false;
        return cleared;
    }

  private:
    void ResetWaitTime() override {}
    void StopWaitDialog() override {}
    void LeftClickCheck() override {}
    void RightClickCheck() override {}
    void ActionSpecialTalk(bool, int) override {}
    bool touchLeftClick() const override { return false; }
    int activeIndex() const override { return 0; }
    bool waitEpFirstLookSetting() const override { return mbWaitEpFirstLook; }
    void SetwaitEpFirstLookSetting(bool value) override { mbWaitEpFirstLook = value; }
    void ResetLobbyDialogData() override {}
    void StartLobby() override {}

    LobbyTalk* mLobbyTalk = nullptr;
    bool mbWaitEpFirstLook = false;
    bool mbEpisodeJustCleared = false;
};
