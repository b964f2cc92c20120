/*
 * Plays the short-lived pieces of a line or bomb blast: a piece that flies off in one direction,
 * or one that stands for a fixed time as an explosion. Run and LingBombPangRun record the launch,
 * wait out a delay on the stage timers and then tween the piece to a target worked out beforehand;
 * RunBomb starts a coroutine instead. mState follows the piece from Pang to Move, or from PangBomb
 * to Bomb. Both ways end in ReturnToPool, which hides the piece and sets the state back to None.
 */
#include "game/blocks/PangBlock.h"

#include <string>

#include "engine/GameObject.h"
#include "game/board/CellFx.h"
#include "game/core/Constant.h"
#include "game/core/GameManager.h"
#include "tween/TransformTweens.h"
#include "ui/BoxCollider.h"
#include "ui/UISprite.h"

void PangBlock::Awake() {
    mImgBase = GetComponent<engine::ui::UISprite>();
    mCollider = GetComponent<engine::ui::BoxCollider>();
}

// Y grows downward here: from (0, 100), Up by 50 gives (0, 50) and Down gives (0, 150). None
// returns the start, so such a flight stays in place but still takes its full time.
engine::Vector3 PangBlock::FlightEnd(engine::Vector3 from, Direction dir, float distance) {
    switch (dir) {
        case Direction::Left:
            from.x -= distance;
            break;
        case Direction::Right:
            from.x += distance;
            break;
        case Direction::Up:
            from.y -= distance;
            break;
        case Direction::Down:
            from.y += distance;
            break;
        case Direction::None:
            break;
    }
    return from;
}

// The setup shared by the two flights. It neither shows the piece nor sets mTarget; the callers do
// both, the showing only once the delay is over.
void PangBlock::Launch(BlockType type, SBlockType sType, int iX, int iY, Direction dir, bool bJewelTile,
                       float fDelay, bool bCheckSPang) {
    mState = PBlockState::Pang;
    mType = type;
    mSType = sType;
    mDir = dir;
    mbJewelTile = bJewelTile;
    mfDelayTime = fDelay;
    mbCheckSPang = bCheckSPang;
    mfElapseTime = 0.0f;
    GetGameObject()->SetName("PangBlock_" + std::to_string(iX) + "x" + std::to_string(iY));
}

void PangBlock::Run(BlockType type, SBlockType sType, int iX, int iY, Direction dir, bool bJewelTile,
                    float fDelay, bool bCheckSPang) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    Launch(type, sType, iX, iY, dir, bJewelTile, fDelay, bCheckSPang);
    cellfx::SetSprite(mImgBase, gm->GetBlockSpriteNameByType(type, sType));
    // The target is fixed now, from the position at launch, not when the delay ends. It is a world
    // position, to match the Move tween below.
    mTarget = FlightEnd(GetGameObject()->WorldPosition(), dir, kLineFlight);
    gm->mStageTimers.DelayedCall(fDelay, this, [this] {
        GameManager* hub = GameManager::Instance();
        engine::GameObject* self = GetGameObject();
        self->SetActive(true);
        cellfx::Show(self->FindChild("Trail"), true);
        mState = PBlockState::Move;
        cellfx::PlayEffect("Effect_UseLine");
        // One second with linear easing gives a steady speed of kLineFlight units per second.
        auto fly = engine::tween::TransformTweens::Move(self, mTarget, 1.0f);
        fly->SetEase(engine::tween::Ease::Linear).OnComplete([this] { LineBombFinish(); });
        if (hub) hub->mStageTimers.Own(fly);
    });
}

void PangBlock::LingBombPangRun(BlockType type, SBlockType sType, int iX, int iY, Direction dir,
                                bool bJewelTile, float fDelay, bool bCheckSPang) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    Launch(type, sType, iX, iY, dir, bJewelTile, fDelay, bCheckSPang);
    // Measured in local space because this flight uses LocalMove; mixing the two spaces would send
    // the piece elsewhere under a moved or scaled parent.
    mTarget = FlightEnd(GetGameObject()->LocalPosition(), dir, kLineBombFlight);
    gm->mStageTimers.DelayedCall(fDelay, this, [this] {
        GameManager* hub = GameManager::Instance();
        if (!hub) return;
        engine::GameObject* self = GetGameObject();
        self->SetActive(true);
        mState = PBlockState::Move;
        auto grow = engine::tween::TransformTweens::Scale(self, engine::Vector3(1.5f, 1.5f, 1.5f), 0.5f);
        // The flight starts only when the growth completes. With a delay of 0.2 s the piece
        // returns to the pool after about 0.2 + 0.5 + 1.0 = 1.7 s.
        grow->SetEase(engine::tween::Ease::OutQuad).OnComplete([this] {
            GameManager* g = GameManager::Instance();
            if (!g) return;
            auto fly = engine::tween::TransformTweens::LocalMove(GetGameObject(), mTarget, 1.0f);
            fly->SetEase(engine::tween::Ease::Linear).OnComplete([this] { LineBombFinish(); });
            g->mStageTimers.Own(fly);
        });
        hub->mStageTimers.Own(grow);
    });
}

void PangBlock::RunBomb(BlockType type, SBlockType sType, int iX, int iY, bool bJewelTile, float fDelay,
                        bool bCheckSPang) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    engine::GameObject* self = GetGameObject();
    // Unlike the flights, the explosion is shown at once, before its routine starts.
    self->SetActive(true);
    mState = PBlockState::PangBomb;
    mType = type;
    mSType = sType;
    mbJewelTile = bJewelTile;
    mfDelayTime = fDelay;
    mbCheckSPang = bCheckSPang;
    mfElapseTime = 0.0f;
    self->SetName("PangBomb_" + std::to_string(iX) + "x" + std::to_string(iY));
    cellfx::SetSprite(mImgBase, gm->GetBlockSpriteNameByType(type, sType));
    gm->mStageTimers.StartRoutine(this, "Co_Bomb", Co_Bomb());
}

engine::Routine PangBlock::Co_Bomb() {
    mState = PBlockState::Bomb;
    // Despite its name the constant is used as a duration in seconds: how long the piece stays
    // before it goes back.
    co_await engine::WaitForSeconds(Constant::Speed_BombPang);
    BombFinish();
}

void PangBlock::LineBombFinish() {
    ReturnToPool();
}

void PangBlock::BombFinish() {
    // The explosion's hold of the board is released by the explosion's own timer.
    ReturnToPool();
}

void PangBlock::ReturnToPool() {
    engine::GameObject* self = GetGameObject();
    mState = PBlockState::None;
    GameManager* gm = GameManager::Instance();
    if (engine::GameObject* holder = gm ? gm->mPoolPangBlockList.Get() : nullptr) self->SetParent(holder);
    // Set after the change of parent, so the piece ends at the world origin whatever the holder's
    // own position. Without a manager or holder it keeps its parent but is still reset and hidden.
    self->SetWorldPosition(engine::Vector3());
    self->SetActive(false);
    mSType = SBlockType::None;
}
