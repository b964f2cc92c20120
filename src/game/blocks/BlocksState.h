#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "game/blocks/BlockFeedback.h"
#include "game/board/Direction.h"
#include "game/core/HubPart.h"

class BlockData;

// The blocks' share of the game manager: the movement constants the blocks read, the fall-path checks
// the searches and the rules ask, the per-frame run of every live block, the hint's target cell, and the
// blocks' feedback.
// Operations in BlocksState.cpp.
class BlocksState : public HubPart<BlocksState>, private BlockFeedback {
  public:
    // Movement, in local units per second (neighbouring cells are 75 apart). A fall or slide runs at
    // miBlockAccel throughout; a swap at miBlockSwapSpeed after a first unclamped step at miBlockSpeed;
    // a merge flight at miBlockMoveSpeed.
    bool mbAccelMove = true;
    int miBlockAccel = 900;
    int miBlockSpeed = 1500;
    int miBlockSwapSpeed = 600;
    int miBlockMoveSpeed = 1200;

    // Colour bombs and time-bomb blasts going off; while above 0 no block moves or dies and the cells'
    // post-hit locks stand still.
    int iColorBombPang = 0;
    // Sets iColorBombPang: a rise from 0 to 1 plays "Effect_UseColorBomb_1" and starts the colour-bomb
    // loop, 0 stops the loop.
    void SetiColorBombPang(int value);
    // The blocks' part of the stage reset: no colour bomb goes off (the loop stops) nor leaves a target
    // marked, the per-frame run
    // keeps no block of the stage before, no hint target is left and the moves are counted from 0.
    void ResetForStage();

    // Runs every live block's frame (BlockData::FrameUpdate) once, in live-list order; a block placed
    // during the run waits for the next frame. The manager's frame step calls it. A block whose rest
    // held is skipped (its match mark stays cleared) until a change it reads is noted, its state, map,
    // cell or own fields change, or the board-wide values its rest read do; the run passes over the
    // skipped blocks without looking at them.
    void UpdateBlocks();
    // The reference for the skip: with off, every block's rest is checked every frame (a walk of the
    // whole list); with check, each skipped block is checked where the run passes it: the skips are
    // counted, and those where the rest no longer held or the match mark was set (tests).
    struct SkipCheck {
        bool off = false;
        bool check = false;
        int64_t skipped = 0, missed = 0;
    };
    static SkipCheck sSkipCheck;

    // --- Fall-path checks (the map being played) -------------------------------------------------------
    // No new block can come down the path into cell idx: the walk up the path meets a never-fed top
    // (-2) or a covering front tile before a spawning top or a missing cell. At most 81 steps.
    bool CheckPrevStoneBlock(int idx) const;
    // A live block still stands on the path above cell idx (before a never-fed top, a missing cell or a
    // covering front tile). At most 81 steps.
    bool CheckPrevBlock(int idx) const;
    // The empty cell can be filled by a slide: a live block stands on one of its two cells diagonally
    // upstream.
    bool CheckEmptyCell(int _cellIndex) const;
    // Some live block carries the merge mark: no block starts a fall.
    bool isTombBlockCheack() const;

    // The cell a block of the last hint would swap into (-1: none), and the way from one cell to it.
    int iHintMoveIndex = -1;
    void SetHintMoveIndex(int idx) { iHintMoveIndex = idx; }
    static Direction CheckHintBlockMoveDir(int blockX, int blockY, int swapX, int swapY);

    // The blocks' feedback: the manager's own (a new special's flinch) unless a test put a fake
    // in place (nullptr restores the manager's).
    BlockFeedback& Feedback() { return mFeedback ? *mFeedback : *this; }
    void UseFeedback(BlockFeedback* feedback) { mFeedback = feedback; }

    // A skipped block was woken outside the run's own look (BlockData::Wake): its run is told.
    static void Woken(BlockData& block);

  private:
    void FlinchBlockScaleSBlock(BlockData* block) override;  // the board's squash, on the block
    // The walk of the whole list, every place in order (the reference, and while a block stands in
    // the list twice).
    void RunEveryPlace(GameManager& reg);

    BlockFeedback* mFeedback = nullptr;
    std::vector<std::pair<BlockData*, uint64_t>> mUpdateOrder;  // scratch of UpdateBlocks
    class Skips;
    std::shared_ptr<Skips> mSkips;  // the blocks the run skips, and what wakes them
};
