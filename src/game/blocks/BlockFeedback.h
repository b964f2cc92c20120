#pragma once

class BlockData;

// What a block asks of its feedback as it runs: the shuffle jitter, the bomb pulse, the hint wobble,
// and the sound, score and flinch of a special just made. The game manager is the production one
// (BlocksState).
class BlockFeedback {
  public:
    virtual ~BlockFeedback() = default;

    // Every frame of the block's update.
    virtual void CheckShuffleShake(BlockData* block) = 0;
    // A resting bomb keeps pulsing; the pulse stops (scale 1).
    virtual void SetBombTween(BlockData* block) = 0;
    virtual void StopBombTween(BlockData* block) = 0;
    // The hint wobble ends.
    virtual void DisableHint(BlockData* block) = 0;
    // A new special: its sound, its points, its flinch.
    virtual void PlaySoundEffect(BlockData* block) = 0;
    virtual void UpdateMission_Score(int points) = 0;
    virtual void FlinchBlockScaleSBlock(BlockData* block) = 0;
};
