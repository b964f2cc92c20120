#pragma once

// What the scene flow, the stage screen and the game-state loop ask of the talk: reset for a new
// stage, the entrance talk, everything stopped at the clear, the talk of the scene stopped when the
// scene changes, and the talks of a move. The game
// manager is the production one (StageScreenState).
class StageTalk {
  public:
    virtual ~StageTalk() = default;

    virtual void GameResetDialogData() = 0;
    virtual void Game_StartTalk() = 0;
    virtual void GameAllStopDialog() = 0;
    virtual void ChangeSceneStopTalk() = 0;
    // What the game-state loop asks: the chain talk once the board has settled (it sets the chain
    // counter back); the five-moves-left talk; the check that may start a waiting talk after a move.
    virtual void CheckChainGimmic() = 0;
    virtual void StartFiveMove() = 0;
    virtual void StartFieldTalk() = 0;
};
