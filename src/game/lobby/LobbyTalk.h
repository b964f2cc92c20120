#pragma once

// What the lobby screen asks of the talk manager: the idle talk's timer and the waiting talk, a tap on
// either character, a tap on a talk bubble's special talk, which side owns the special talk and which
// it is, whether the episode-unlock sequence holds the lobby, and the entry's two calls: the lobby talk
// data reset when the lobby is made, and the talk start of an entry. The game manager's stand-in
// (LobbyState) answers false / 0; its StartLobby runs the lobby's unlock sequence and the gauge.
//
// StartLobby first runs LobbyUI::UnlockPopUp to its end. The sequence clears the first look of an
// episode in the same stored step in which it advances the story, so the greeting does not clear it;
// instead LobbyState::TakeEpisodeJustCleared() tells the greeting whether the episode-clear talk is due
// (true once after an advance; false again after an app restart, which never advances twice). The
// greeting clears waitEpFirstLookSetting when its talk begins and calls LobbyUI::UpdateEpProgressBar.
class LobbyTalk {
  public:
    virtual ~LobbyTalk() = default;

    virtual void ResetWaitTime() = 0;
    virtual void StopWaitDialog() = 0;
    virtual void LeftClickCheck() = 0;
    virtual void RightClickCheck() = 0;
    virtual void ActionSpecialTalk(bool left, int index) = 0;
    // The special talk belongs to the left character.
    virtual bool touchLeftClick() const = 0;
    virtual int activeIndex() const = 0;
    // The episode-unlock sequence is waiting: the lobby takes no tap.
    virtual bool waitEpFirstLookSetting() const = 0;
    virtual void SetwaitEpFirstLookSetting(bool value) = 0;
    virtual void ResetLobbyDialogData() = 0;
    virtual void StartLobby() = 0;
};
