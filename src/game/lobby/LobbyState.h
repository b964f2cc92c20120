#pragma once
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/core/HubPart.h"
#include "game/lobby/LobbyTalk.h"

class LobbyUI;

// The lobby's share of the game manager: the lobby screen it keeps for the lobby's parts, and the talk
// manager's side of the lobby (LobbyTalk) while the talk manager is built elsewhere: the manager's own
// stand-in talks to nobody; its StartLobby runs the unlock sequence, ends the wait and moves the gauge. A
// test puts a fake in place with UseLobbyTalk (nullptr restores it). Operations in LobbyState.cpp.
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
    // The unlock sequence, then what the greeting would do: the wait ends and the gauge moves.
    void StartLobby() override;
    engine::Routine StandInStartLobby(engine::Ref<LobbyUI> lobby);

    LobbyTalk* mLobbyTalk = nullptr;
    bool mbWaitEpFirstLook = false;
    bool mbEpisodeJustCleared = false;
};
