#pragma once

// What the scene flow and the stage screen ask of the talk: reset for a new stage, the entrance talk,
// everything stopped at the clear, and the talk of the scene stopped when the scene changes. The game
// manager is the production one (StageScreenState).
class StageTalk {
  public:
    virtual ~StageTalk() = default;

    virtual void GameResetDialogData() = 0;
    virtual void Game_StartTalk() = 0;
    virtual void GameAllStopDialog() = 0;
    virtual void ChangeSceneStopTalk() = 0;
};
