// The block and blast pools on the game manager: built while the game loads, handed out in ring
// order, grown by one object when every object of a pool is in use.
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "game/board/BoardState.h"
#include "game/board/EffectPoolList.h"
#include "game/core/Constant.h"
#include "game/core/GameManager.h"
#include "ui/UISprite.h"
#include "ui/UISpriteAnimation.h"

namespace {
// Builds one block pool and four blast pools in a coroutine that spreads the work over frames,
// then fills lookup arrays of sprites and animations. An object counts as free while its state is
// None, and FirstFree searches by that alone. The getters add a new object when the search finds
// nothing, and return null when that cannot be made, so callers must test the result.
// mbPreLoadBlockComplete is raised at each way out of the loading coroutine.
bool IsFree(const BlockData* b) {
    return b && b->mState == BlockData::BlockState::None;
}
bool IsFree(const PangBlock* p) {
    return p && p->mState == PangBlock::PBlockState::None;
}

// Up to one round of the pool: the first free object, else null.
template <class T>
T* FirstFree(RingBuffer<T>& pool) {
    // The count is taken once, so a pool with no free object ends the search after one round
    // instead of circling forever.
    for (int i = 0, n = pool.GetCount(); i < n; ++i) {
        T* t = pool.Get();
        if (IsFree(t)) return t;
    }
    return nullptr;
}

// A pooled object: made from the template under the parent, at the parent's origin, with the
// component added, switched off.
template <class T>
T* MakePooled(const std::string& prefab, engine::GameObject* parent) {
    // A missing template name or parent gives null, which the callers handle like a failed
    // Instantiate.
    if (prefab.empty() || !parent) return nullptr;
    engine::GameObject* o = engine::GameObject::Instantiate(prefab, parent);
    if (!o) return nullptr;
    o->SetLocalPosition(engine::Vector3());
    o->SetLocalScale(engine::Vector3::One());
    T* t = o->AddComponent<T>();
    o->SetActive(false);
    return t;
}

// Keeps the indexes of both lists in step: an object that is null or lacks the component leaves a
// null entry instead of moving later ones up. If the second of three is missing, the third is
// still at index 2.
template <class T>
void Frames(const std::vector<engine::Ref<engine::GameObject>>& from, std::vector<engine::Ref<T>>& out) {
    out.clear();
    for (const auto& o : from) out.emplace_back(o ? o->GetComponent<T>() : nullptr);
}

void LogGrown(const char* what, int count) {
    engine::LogWarning(std::string(what) + " pool ran dry: grown to " + std::to_string(count));
}
}  // namespace

engine::Routine BoardState::Co_LoadPreBlockObj() {
    GameManager& gm = Hub();
    EffectPoolList* list = gm.mEffectPoolList.Get();
    if (!list) {
        engine::LogError("The pools have no pool list (\"PoolList\"): no block or blast is pooled");
        // Raised even though nothing was pooled, so that whatever waits for the flag is not held
        // up.
        mbPreLoadBlockComplete = true;
        co_return;
    }
    struct Piece {
        RingBuffer<PangBlock>* pool;
        std::string prefab;
        int count;
    };
    // Starts from an empty ring, so running the coroutine again does not add to the old entries.
    mBlockDataRingBuffer = RingBuffer<BlockData>();
    for (int i = 0; i < Constant::MAX_RING_BLOCKDATA; ++i) {
        BlockData* b = MakePooled<BlockData>(list->oBlockPrefab, gm.mPoolBlockList.Get());
        if (!b) {
            engine::LogError("Block pool: \"" + list->oBlockPrefab + "\" cannot be made under \"Block\"");
            // Keeps the blocks made so far and stops, as the same template and parent would most
            // likely fail again and log each time.
            break;
        }
        mBlockDataRingBuffer.Add(b);
        // Hands back control after i = 10, 20 and so on, so loading is not one long frame. The
        // first batch holds 11 objects, the later ones 10.
        if (i != 0 && i % 10 == 0) co_await engine::NextFrame();
    }
    // Each entry carries its own copy of the template name and lives in the coroutine's frame, so
    // it stays valid across the waits below.
    const Piece pieces[] = {
        {&mPangBlockDataRingBuffer, list->oPangBlockPrefab, Constant::MAX_RING_PBLOCKDATA},
        {&mPangBlock2DataRingBuffer, list->oPangBlock2Prefab, Constant::MAX_RING_PBLOCK2DATA},
        {&mPangBombDataRingBuffer, list->oPangBombPrefab, Constant::MAX_RING_PBOMBDATA},
        {&mPangBomb2DataRingBuffer, list->oPangBomb2Prefab, Constant::MAX_RING_PBOMB2DATA},
    };
    for (const Piece& piece : pieces) {
        *piece.pool = RingBuffer<PangBlock>();
        for (int i = 0; i < piece.count; ++i) {
            PangBlock* p = MakePooled<PangBlock>(piece.prefab, gm.mPoolPangBlockList.Get());
            if (!p) {
                engine::LogError("Blast pool: \"" + piece.prefab + "\" cannot be made under \"PangBlock\"");
                break;
            }
            piece.pool->Add(p);
            if (i != 0 && i % 10 == 0) co_await engine::NextFrame();
        }
    }
    // Each source list is read twice, once for sprites and once for animations, so one index finds
    // both parts of the same object.
    Frames(list->oPangFrameArray, mSpriteBlockArray);
    Frames(list->oPangFrameArray, mSpriteBlockAnimationArray);
    Frames(list->ShineBlock, ShineSpriteArray);
    Frames(list->ShineBlock, ShineSpriteAnimationArray);
    Frames(list->Blocker_Sprite, BlockerSpriteArray);
    Frames(list->Blocker_Sprite, BlockerSpriteAnimationArray);
    // Raised last, once the pools and the lookup arrays are filled.
    mbPreLoadBlockComplete = true;
}

BlockData* BoardState::MakePoolBlock() {
    GameManager& gm = Hub();
    EffectPoolList* list = gm.mEffectPoolList.Get();
    if (!list) return nullptr;
    return MakePooled<BlockData>(list->oBlockPrefab, gm.mPoolBlockList.Get());
}

BlockData* BoardState::GetBlockDataRingBuffer() {
    BlockData* b = FirstFree(mBlockDataRingBuffer);
    if (!b) {
        b = MakePoolBlock();
        if (!b) return nullptr;
        // The new block joins the ring for good, so the pool keeps its larger size.
        mBlockDataRingBuffer.Add(b);
        LogGrown("Block", mBlockDataRingBuffer.GetCount());
    }
    // Run for reused and new blocks alike, before the caller gets them.
    b->InitData();
    return b;
}

// The member pointer names the template field to read, so one body serves all four blast pools.
// The field is read only when the pool has to grow.
PangBlock* BoardState::TakePiece(RingBuffer<PangBlock>& pool, std::string EffectPoolList::*prefab,
                                 const char* what) {
    // Unlike a block, a piece is handed out with no InitData call.
    if (PangBlock* p = FirstFree(pool)) return p;
    EffectPoolList* list = Hub().mEffectPoolList.Get();
    PangBlock* made = list ? MakePooled<PangBlock>(list->*prefab, Hub().mPoolPangBlockList.Get()) : nullptr;
    if (!made) return nullptr;
    pool.Add(made);
    LogGrown(what, pool.GetCount());
    return made;
}

PangBlock* BoardState::GetPangBlockDataRingBuffer() {
    return TakePiece(mPangBlockDataRingBuffer, &EffectPoolList::oPangBlockPrefab, "Line projectile");
}

PangBlock* BoardState::GetPangBlock2DataRingBuffer() {
    return TakePiece(mPangBlock2DataRingBuffer, &EffectPoolList::oPangBlock2Prefab, "Line-and-bomb piece");
}

PangBlock* BoardState::GetPangBombDataRingBuffer() {
    return TakePiece(mPangBombDataRingBuffer, &EffectPoolList::oPangBombPrefab, "Bomb blast");
}

PangBlock* BoardState::GetPangBomb2DataRingBuffer() {
    return TakePiece(mPangBomb2DataRingBuffer, &EffectPoolList::oPangBomb2Prefab, "Two-bomb blast");
}

void BoardState::ReturnPangPieces() {
    for (RingBuffer<PangBlock>* pool : {&mPangBlockDataRingBuffer, &mPangBlock2DataRingBuffer,
                                        &mPangBombDataRingBuffer, &mPangBomb2DataRingBuffer})
        for (const engine::Ref<PangBlock>& ref : pool->mDataList)
            if (PangBlock* p = ref.Get(); p && !IsFree(p)) p->ReturnToPool();
}
