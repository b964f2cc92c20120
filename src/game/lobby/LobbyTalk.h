#pragma once

// What the lobby screen asks of the talk manager: the idle talk's timer and the waiting talk, a tap on
// either character, a tap on a talk bubble's special talk, which side owns the special talk and which
// it is, and whether the episode-unlock sequence holds the lobby. The game manager's stand-in answers
// false / 0 and does nothing (LobbyState).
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
};
