#pragma once

class BlockData;

// What a block asks of parts of the game built elsewhere: the flinch of a new special. The game
// manager is the production one (BlocksState).
class BlockFeedback {
  public:
    virtual ~BlockFeedback() = default;

    // A new special's flinch.
    virtual void FlinchBlockScaleSBlock(BlockData* block) = 0;
};
