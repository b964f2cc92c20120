#pragma once
#include "game/core/HubPart.h"
#include "game/rules/GameState.h"

// The rules' share of the game manager: the stage being played, the in-game state and the counters
// of score, moves, missions, turns and the finale that the stage reset sets back.
class RulesState : public HubPart<RulesState> {
  public:
    // The 1-based number of the stage being played, set when the stage is started.
    int miStageNo = 0;
    GameState mGameState = GameState::None;

    // Score, moves and missions.
    int miStageScore = 0;
    int miTargetScore = 0;
    int logMoveCount = 0;
    int miMoveCount = 0;
    int miMCount1 = 0;
    int miMCount2 = 0;
    int miMCount3 = 0;
    int miCheckMatchCount = 0;
    int miMissionFindTreasureCount = 0;
    int miMissionFindTreasureCount_2 = 0;
    int miMissionBlockCount1 = 0;
    int miMissionBlockCount2 = 0;
    int miMissionBlockCount3 = 0;
    int miMissionBagCount = 0;
    int miMissionDisBlockCount = 0;
    int miMissionBubbleCount = 0;
    int miMissionCastellaCount = 0;
    int miDeathMoveBox = 0;

    // Turn, finale and hint state.
    bool mbCheckMission = false;
    bool mbStageComplete = false;
    bool mbShowStageClear = false;
    bool mbFinaleDone = false;
    bool mbFinaleDone2 = false;
    bool mbChangeBlockDone = false;
    bool mbShowHintCheck = false;
    float mfElapseTime_ShowHint = 0.0f;
    // Every mission of the map is met: new blocks come in all six colours and never as a blocker.
    bool mbAllBlockCreateCheck = false;
    // Line and bomb blasts and rocket runs going off; while above 0 no block moves.
    int iSpecialPang = 0;
    // Blocks of the swap being made still travelling (2 while both move); while above 0 no block
    // starts a straight fall, and the last one to arrive sets every resting block looking again.
    int miDragMove = 0;

    // --- What the rest of the game asks of the rules (RulesState.cpp) -----------------------------------
    // The rules' part of the stage reset: the game state MapLookAround, the moves of every map of the
    // stage, and every counter and flag above back to its start (mbChangeBlockDone set).
    void ResetForStage();
    // The stage to be played next.
    void SelectStage(int stageNo);
    // The game state moves on (the stage screen's flow, a special's birth, the lobby, a time bomb).
    void ChangeGameState(GameState state);
    // A line or bomb blast, or a rocket's run, starts or ends.
    void BeginSpecialPang();
    void EndSpecialPang();
    // A block of the swap arrived: one move fewer under way; after the last one every resting block
    // looks for a fall.
    void SwapMoveFinished();
    // A bag was hit; a bubble burst.
    void CountBagHit();
    void CountBubbleBurst();
    // The clear presentation has finished: the finale may begin.
    void StageClearShown();
};
