#pragma once
#include <functional>

#include "engine/Vector3.h"
#include "game/core/HubPart.h"

class FieldUI;
namespace engine {
class GameObject;
}

// The stage screen's share of the game manager: the clear logo it shows through the manager, and the
// seams through which the screen's flow reaches the parts of the game built elsewhere (the heads-up
// display, boosts, talk, effects, item flights, stage tutorials). Operations in
// StageScreenState.cpp; the screen itself is FieldUI.
class StageScreenState : public HubPart<StageScreenState> {
  public:
    // The clear logo: the music stops, the logo's sound plays, the logo shows and hands over to the
    // finale picture after 1.3 s (ClearLogo::Show).
    void ShowClearPopup();

    // The stage tutorials: the tutorial popup found and hidden; whether this stage's tutorial is to be
    // shown now (marking it seen); its start. Unset, there is no tutorial.
    void Init_Tutorial();
    bool CheckTutorial();
    void StartTutorial();
    // The board shake's step of the frame (the stage feedback); unset, nothing.
    void CheckShake();

    // What the stage screen asks of parts of the game built elsewhere; each part sets its own. Unset,
    // nothing happens.
    struct StageScreenHooks {
        // Stage tutorials.
        std::function<void()> initTutorial;
        std::function<bool()> checkTutorial;
        std::function<void()> startTutorial;
        // The in-game talk: reset for a new stage, the entrance talk, everything stopped at the clear.
        std::function<void()> gameResetDialogData;
        std::function<void()> gameStartTalk;
        std::function<void()> gameAllStopDialog;
        // The heads-up display: its star flags, goal-slot list and goal total cleared; the goal slots
        // built; the display refreshed; one goal slot's count shown (mission index, adjustment); one
        // goal icon put into the mission banner's grid (mission index, grid).
        std::function<void(FieldUI&)> clearMissionSlots;
        std::function<void(FieldUI&)> settingMissionText;
        std::function<void(FieldUI&)> updateText;
        std::function<void(FieldUI&, int, int)> updateMissionText;
        std::function<void(FieldUI&, int, engine::GameObject*)> settingMissionPopUpIcon;
        // One goal slot ticked (check mark shown, count emptied); the world position of one slot's
        // goal icon, the end of its collect flights.
        std::function<void(FieldUI&, int)> settingMissionClear;
        std::function<engine::Vector3(FieldUI&, int)> getGoalPositionByMissionIndex;
        // The effect pools: every colour-bomb beam hidden.
        std::function<void()> hideColorBombBeams;
        // The boosts chosen before the stage, started when the mission intro ends.
        std::function<void(FieldUI&)> coBoostOne;
        // The idle shine's timer, started when the mission intro ends.
        std::function<void(FieldUI&)> startShineTimer;
        // The clear gift's flight from its icon (the item is credited when the gift is given).
        std::function<void(FieldUI&, int item)> giftFlight;
        // What the game-state loop asks of the stage feedback: the board shake's step, every frame;
        // the combo text of the destroyed-gimmick chain once the board has settled; the idle shine in
        // InputWait; the shuffle banner when no move is left.
        std::function<void()> checkShake;
        std::function<void(FieldUI&)> checkCombo;
        std::function<void(FieldUI&)> shineStart;
        std::function<void(FieldUI&)> showShuffle;
        // And of the in-game talk: the chain talk once the board has settled; the five-moves talk; the
        // talk check after a move.
        std::function<void()> checkChainGimmic;
        std::function<void()> startFiveMove;
        std::function<void()> startFieldTalk;
    };
    StageScreenHooks mStageScreenHooks;
};
