#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"
#include "game/blocks/BlockType.h"
#include "game/blocks/SBlockType.h"
#include "game/board/Direction.h"

namespace engine::ui {
class UISprite;
}

// A flying piece of an explosion (line projectile, line-and-bomb piece, bomb blast, two-bomb blast),
// one per pooled piece object. A piece is free in its pool while its state is None. It only shows the
// blast: the cells are hit on the explosion's own schedule, and the explosion's hold of the board is
// released by the explosion's own timer, so a piece never changes a counter.
//
// The caller takes the piece from its pool, places it (parent, position, scale, rotation, texture) and
// then launches it; every delayed call and tween of a launch is the stage's (GameManager::mStageTimers).
class PangBlock : public engine::Component {
  public:
    enum class PBlockState : int { None = 0, Pang = 1, PangBomb = 2, Move = 3, Bomb = 4 };

    // The flight of a line projectile, in world units, and of a line-and-bomb piece, in local units.
    static constexpr float kLineFlight = 1.79f;
    static constexpr float kLineBombFlight = 1150.0f;

    PBlockState mState = PBlockState::None;
    engine::ui::UISprite* mImgBase = nullptr;  // the sprite on the piece's root
    engine::Component* mCollider = nullptr;    // bound, not used
    BlockType mType = BlockType::None;
    SBlockType mSType = SBlockType::None;
    Direction mDir = Direction::None;
    engine::Vector3 mTarget;
    engine::Vector3 mUnlockTarget;
    float mfDelayTime = 0.0f;
    float mfElapseTime = 0.0f;
    bool mbCheckSPang = false;
    bool mbJewelTile = false;

    void Awake() override;

    // A line projectile: named "PangBlock_<x>x<y>", drawn as the block's kind; after fDelay it shows
    // itself and its "Trail", plays "Effect_UseLine" and flies kLineFlight world units toward dir in
    // 1 s, linear, then goes back to its pool. Up is lower on y, Down higher.
    void Run(BlockType type, SBlockType sType, int iX, int iY, Direction dir, bool bJewelTile, float fDelay,
             bool bCheckSPang);
    // A line-and-bomb piece: after fDelay it shows itself, grows to 1.5 in 0.5 s (ease-out quad), then
    // flies kLineBombFlight local units toward dir in 1 s, linear, then goes back to its pool. Its
    // sprite is left alone: its "Texture" child shows the blast.
    void LingBombPangRun(BlockType type, SBlockType sType, int iX, int iY, Direction dir, bool bJewelTile,
                         float fDelay, bool bCheckSPang);
    // A bomb or two-bomb blast: shown at once, named "PangBomb_<x>x<y>", drawn as the block's kind; it
    // holds for Constant::Speed_BombPang seconds (the next frame) and goes back to its pool. fDelay does
    // not delay it.
    void RunBomb(BlockType type, SBlockType sType, int iX, int iY, bool bJewelTile, float fDelay,
                 bool bCheckSPang);
    engine::Routine Co_Bomb();
    // Back to the pool: state None, special kind None, hidden under the pool holder at world zero.
    void LineBombFinish();
    void BombFinish();
    // Back to the pool at once, whatever it was doing (LineBombFinish and BombFinish end here too).
    void ReturnToPool();

    // Where a flight of `distance` toward dir ends from `from` (the other coordinates unchanged).
    static engine::Vector3 FlightEnd(engine::Vector3 from, Direction dir, float distance);

  private:
    void Launch(BlockType type, SBlockType sType, int iX, int iY, Direction dir, bool bJewelTile,
                float fDelay, bool bCheckSPang);
};
