#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/Vector3.h"
#include "game/blocks/BlockType.h"
#include "game/blocks/SBlockType.h"
#include "game/core/HubPart.h"

class BlockData;
namespace engine {
class GameObject;
}

// The blocks' share of the game manager: the movement constants the blocks read, the fall-path checks
// the searches and the rules ask, the per-frame run of every live block, and the seams through which a
// block reaches the parts of the game built elsewhere. Operations in BlocksState.cpp.
class BlocksState : public HubPart<BlocksState> {
  public:
    // Movement, in local units per second (neighbouring cells are 75 apart). A fall or slide runs at
    // miBlockAccel throughout; a swap at miBlockSwapSpeed after a first unclamped step at miBlockSpeed;
    // a merge flight at miBlockMoveSpeed.
    bool mbAccelMove = true;
    int miBlockAccel = 900;
    int miBlockSpeed = 1500;
    int miBlockSwapSpeed = 600;
    int miBlockMoveSpeed = 1200;

    // Runs every live block's frame (BlockData::FrameUpdate) once, in live-list order; a block placed
    // during the run waits for the next frame. The manager's frame step calls it.
    void UpdateBlocks();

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

    // What a block asks of parts of the game built elsewhere; each part sets its own. Unset, nothing
    // happens.
    struct BlockHooks {
        std::function<void(BlockData*)> checkShuffleShake;          // the shuffle jitter, every frame
        std::function<void(BlockData*)> setBombTween;               // a resting bomb keeps pulsing
        std::function<void(BlockData*)> stopBombTween;              // the pulse stops (scale 1)
        std::function<void(BlockData*)> castellaCheckAndImgChange;  // castella edges redrawn
        std::function<void(BlockData*)> disableHint;                // the hint wobble ends
        std::function<void(BlockData*)> playSoundEffect;            // a new special's sound
        std::function<void(int)> updateMissionScore;                // points for a new special
        // The burst of a special kind at a world position and scale.
        std::function<void(SBlockType, const engine::Vector3&, float)> addPangEffect;
        // The blast particles of a bomb and of two bombs at a world position.
        std::function<void(const engine::Vector3&)> addPangBombEffect;
        std::function<void(const engine::Vector3&)> addPangBombX2Effect;
        // The wide line texture of a colour on a line-and-bomb piece's "Texture" child.
        std::function<void(engine::GameObject* texture, BlockType colour)> settingPangBlock2Texture;
        // The combo text placed at a cell's local position (the stage feedback).
        std::function<void(const engine::Vector3&)> settingComboPos;
    };
    BlockHooks mBlockHooks;

    template <class Hook, class... Args>
    void CallBlockHook(Hook BlockHooks::*hook, Args&&... args) {
        if (mBlockHooks.*hook) (mBlockHooks.*hook)(std::forward<Args>(args)...);
    }

  private:
    std::vector<std::pair<BlockData*, uint64_t>> mUpdateOrder;  // scratch of UpdateBlocks
};
