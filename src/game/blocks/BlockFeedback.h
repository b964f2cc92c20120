#pragma once

class BlockData;

// What a block asks of parts of the game built elsewhere: the points of a hit or a special just made,
// and the flinch of a new special. The game manager is the production one (BlocksState).
class BlockFeedback {
  public:
    virtual ~BlockFeedback() = default;

    // Points toward the stage's score.
    virtual void UpdateMission_Score(int points) = 0;
    // A new special's flinch.
    virtual void FlinchBlockScaleSBlock(BlockData* block) = 0;
};
