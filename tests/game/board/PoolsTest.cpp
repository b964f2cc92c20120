// The ring buffer, the pool build while loading, and the getters that hand out free objects and grow
// a pool whose objects are all in use.
#include <gtest/gtest.h>

#include <functional>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/GameComponents.h"
#include "game/blocks/BlockData.h"
#include "game/blocks/PangBlock.h"
#include "game/board/EffectPoolList.h"
#include "game/board/RingBuffer.h"
#include "game/core/GameManager.h"
#include "ui/UIComponents.h"
#include "ui/UISprite.h"
#include "ui/UISpriteAnimation.h"

namespace {

using engine::GameObject;

// Get steps the position first and reads afterwards, so from position 0 the first object out is
// number 1, and number 0 comes last in the round. Callers can't count on getting the first added
// object first.
TEST(RingBuffer, HandsOutInTurnFromTheSecondObjectAndWraps) {
    engine::Engine eng;
    RingBuffer<PangBlock> pool;
    EXPECT_EQ(pool.Get(), nullptr);  // empty: nothing, and the position stays
    EXPECT_EQ(pool.miIndex, 0);
    std::vector<PangBlock*> made;
    for (int i = 0; i < 270; ++i) {
        made.push_back(GameObject::Create("Piece")->AddComponent<PangBlock>());
        pool.Add(made.back());
    }
    EXPECT_EQ(pool.GetCount(), 270);
    // 269 calls take the position from 1 to 269; the next one wraps to 0 and the one after lands
    // on 1 again.
    for (int i = 1; i < 270; ++i) EXPECT_EQ(pool.Get(), made[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(pool.Get(), made[0]);
    EXPECT_EQ(pool.Get(), made[1]);
    EXPECT_EQ(pool.miIndex, 1);

    // Clear keeps the position; the next Get goes on from it and wraps within the new objects.
    for (int i = 0; i < 3; ++i) pool.Get();  // at 4
    pool.Clear();
    EXPECT_EQ(pool.GetCount(), 0);
    EXPECT_EQ(pool.miIndex, 4);
    // Six objects put the kept position 4 just short of the end: the next step reads number 5, the
    // last one, and the step after that has to wrap to 0.
    for (int i = 0; i < 6; ++i) pool.Add(made[static_cast<size_t>(i)]);
    EXPECT_EQ(pool.Get(), made[5]);
    EXPECT_EQ(pool.Get(), made[0]);
    // An object that goes reads as null.
    GameObject::Destroy(made[1]->GetGameObject());
    // A frame runs between the Destroy and the read, so the slot is looked at only once the object
    // is gone. The position is then 0, and the next step lands on slot 1, whose object was
    // destroyed.
    eng.RunFrame();
    EXPECT_EQ(pool.Get(), nullptr);
    // The dead slot still counts, so GetCount is the number of slots, not of living objects, and a
    // null from Get doesn't mean the pool is empty.
    EXPECT_EQ(pool.GetCount(), 6);
}

// Stands in for the loading scene: the pool prefab is made and its holders are tied to the
// manager, but no pool is filled. Each test then chooses between the full build and a small
// hand-made block pool.
struct Pools : ::testing::Test {
    engine::Engine eng;
    GameManager* gm = nullptr;
    GameObject* poolList = nullptr;

    void SetUp() override {
        engine::ui::RegisterUIComponents();
        RegisterGameComponents();
        gm = GameManager::Instance();
        poolList = GameObject::Instantiate("Prefabs/Pool/PoolList");
        // A fatal check, because the lines below go through poolList; when it fails in SetUp the
        // test body is skipped.
        ASSERT_NE(poolList, nullptr);
        gm->mPoolList = poolList;
        gm->mEffectPoolList = poolList->GetComponent<EffectPoolList>();
        gm->mPoolBlockList = poolList->Find("Block");
        gm->mPoolPangBlockList = poolList->Find("PangBlock");
    }
    // Runs the pool build; the frames it took.
    int BuildPools() {
        gm->StartCoroutine("Co_LoadPreBlockObj", gm->Co_LoadPreBlockObj());
        int frames = 0;
        // The flag has to be false on entry, or the loop ends at once with 0 frames. The cap of
        // 1000 turns a build that never finishes into a failed expectation instead of a hang.
        while (!gm->mbPreLoadBlockComplete && frames < 1000) {
            eng.RunFrame();
            ++frames;
        }
        return frames;
    }
    // A pool of n blocks under the block holder, without the build.
    std::vector<BlockData*> SmallBlockPool(int n) {
        std::vector<BlockData*> out;
        for (int i = 0; i < n; ++i) {
            // The state is left as created, which the block getter takes as free. Blocks are added
            // in creation order, so out[i] is also slot i of the ring.
            auto* b = GameObject::Create("Pooled", gm->mPoolBlockList.Get())->AddComponent<BlockData>();
            b->GetGameObject()->SetActive(false);
            gm->mBlockDataRingBuffer.Add(b);
            out.push_back(b);
        }
        return out;
    }
};

TEST_F(Pools, TheBuildFillsEveryPoolOverFiftyTwoFramesAndReportsOnlyAtTheEnd) {
    gm->StartCoroutine("Co_LoadPreBlockObj", gm->Co_LoadPreBlockObj());
    int frames = 0;
    while (!gm->mbPreLoadBlockComplete && frames < 1000) {
        EXPECT_LE(gm->mBlockDataRingBuffer.GetCount(), 270);
        eng.RunFrame();
        ++frames;
    }
    // The waits fit batches of ten with one wait between batches: 270 blocks make 27 batches and
    // 26 waits, 180 make 17 and 100 make 9. Changing a pool's size changes this sum.
    EXPECT_EQ(frames, 52);  // 26 + 17 + 9 waits; the pools of 8 and 4 take none
    EXPECT_EQ(gm->mBlockDataRingBuffer.GetCount(), 270);
    EXPECT_EQ(gm->mPangBlockDataRingBuffer.GetCount(), 180);
    EXPECT_EQ(gm->mPangBlock2DataRingBuffer.GetCount(), 8);
    EXPECT_EQ(gm->mPangBombDataRingBuffer.GetCount(), 100);
    EXPECT_EQ(gm->mPangBomb2DataRingBuffer.GetCount(), 4);
    EXPECT_EQ(gm->mPoolBlockList->ChildCount(), 270u);
    // The four blast pools share one holder: 180 + 8 + 100 + 4 = 292.
    EXPECT_EQ(gm->mPoolPangBlockList->ChildCount(), 292u);
    for (int i = 0; i < 270; ++i) {
        // Read straight from the list, since Get would move the position.
        BlockData* b = gm->mBlockDataRingBuffer.mDataList[static_cast<size_t>(i)].Get();
        ASSERT_NE(b, nullptr);
        GameObject* o = b->GetGameObject();
        EXPECT_FALSE(o->ActiveSelf());
        EXPECT_EQ(o->Parent(), gm->mPoolBlockList.Get());
        EXPECT_EQ(o->LocalPosition(), engine::Vector3());
        EXPECT_EQ(o->LocalScale(), engine::Vector3::One());
        EXPECT_EQ(b->mState, BlockData::BlockState::None);
        EXPECT_NE(b->mBaseImg, nullptr);  // the template's base sprite is bound
    }
    for (auto* pool : {&gm->mPangBlockDataRingBuffer, &gm->mPangBombDataRingBuffer})
        for (auto& p : pool->mDataList) {
            ASSERT_TRUE(p);
            EXPECT_EQ(p->mState, PangBlock::PBlockState::None);
            EXPECT_FALSE(p->GetGameObject()->ActiveSelf());
        }
    // The frame arrays take the sprites of the pool list's objects, position by position.
    ASSERT_EQ(gm->mSpriteBlockArray.size(), 13u);
    ASSERT_EQ(gm->mSpriteBlockAnimationArray.size(), 13u);
    EXPECT_EQ(gm->mSpriteBlockArray[8].Get(),
              poolList->Find("Frames/SpecialBlock/Red_Horizontal")->GetComponent<engine::ui::UISprite>());
    EXPECT_EQ(gm->mSpriteBlockAnimationArray[12].Get(),
              poolList->Find("Frames/SpecialBlock/ColorBomb")->GetComponent<engine::ui::UISpriteAnimation>());
    ASSERT_EQ(gm->ShineSpriteArray.size(), 6u);
    EXPECT_EQ(gm->ShineSpriteArray[4].Get(),
              poolList->Find("Frames/Shine/Shine_Red")->GetComponent<engine::ui::UISprite>());
    EXPECT_EQ(gm->ShineSpriteAnimationArray.size(), 6u);
    ASSERT_EQ(gm->BlockerSpriteArray.size(), 2u);
    EXPECT_EQ(gm->BlockerSpriteAnimationArray.size(), 2u);
    EXPECT_NE(gm->BlockerSpriteAnimationArray[1].Get(), nullptr);
}

TEST_F(Pools, ABuildWithoutAPoolListOrTemplateIsLoggedAndStillEnds) {
    engine::LogCapture log;
    gm->mEffectPoolList->oPangBombPrefab = "Prefabs/Block/NoSuchBlast";
    // The pool that can't be made also drops its waits, so the build ends sooner than the full 52
    // frames.
    EXPECT_LT(BuildPools(), 52);
    EXPECT_TRUE(gm->mbPreLoadBlockComplete);
    EXPECT_EQ(gm->mPangBombDataRingBuffer.GetCount(), 0);
    EXPECT_EQ(gm->mPangBomb2DataRingBuffer.GetCount(), 4);
    // Logged once for the whole pool, not once for each of its 100 pieces.
    EXPECT_EQ(log.Count("\"Prefabs/Block/NoSuchBlast\" cannot be made"), 1u);

    // Lowered by hand so that the second build's own finish is what raises it again.
    gm->mbPreLoadBlockComplete = false;
    gm->mEffectPoolList = nullptr;
    // Without a pool list the coroutine runs to its end inside StartCoroutine, before any frame.
    EXPECT_EQ(BuildPools(), 0);
    EXPECT_TRUE(gm->mbPreLoadBlockComplete);
    EXPECT_TRUE(log.Contains("no block or blast is pooled"));
    // The bomb pool is the one to ask here: the first build left it empty, while the others still
    // hold their pieces.
    EXPECT_EQ(gm->GetPangBombDataRingBuffer(), nullptr);  // nothing to grow from
}

TEST_F(Pools, TheBlockGetterHandsOutFreeBlocksInRingOrderReadyForTheBoard) {
    auto blocks = SmallBlockPool(5);
    blocks[1]->mState = BlockData::BlockState::Wait;  // in use
    BlockData* first = gm->GetBlockDataRingBuffer();
    // The search starts at slot 1, finds it in use and goes on to slot 2.
    EXPECT_EQ(first, blocks[2]);
    // The getter itself marks the block as taken, so two calls in a row can't hand out the same
    // one.
    EXPECT_EQ(first->mState, BlockData::BlockState::Wait);  // re-initialised, so no longer free
    EXPECT_EQ(first->miMoveIdx, -999);
    EXPECT_EQ(gm->GetBlockDataRingBuffer(), blocks[3]);
    EXPECT_EQ(gm->GetBlockDataRingBuffer(), blocks[4]);
    EXPECT_EQ(gm->GetBlockDataRingBuffer(), blocks[0]);
    // A block handed back is handed out again when the turn comes to it.
    blocks[3]->Delete(false);
    // The position is at 0 after the wrap; slots 1 and 2 are in use, so the search passes them and
    // stops at 3.
    EXPECT_EQ(gm->GetBlockDataRingBuffer(), blocks[3]);
    EXPECT_EQ(gm->mBlockDataRingBuffer.miIndex, 3);
}

TEST_F(Pools, APoolWhoseBlocksAreAllInUseGrowsSoNoRefillIsLost) {
    engine::LogCapture log;
    auto blocks = SmallBlockPool(4);
    for (auto* b : blocks) b->mState = BlockData::BlockState::CheckMove;
    // Starting at 2, the search tries 3, 0, 1 and 2, finds none free and only then makes a new
    // block, which is appended as slot 4.
    gm->mBlockDataRingBuffer.miIndex = 2;
    BlockData* made = gm->GetBlockDataRingBuffer();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(std::find(blocks.begin(), blocks.end(), made), blocks.end());
    EXPECT_EQ(gm->mBlockDataRingBuffer.GetCount(), 5);
    EXPECT_EQ(gm->mBlockDataRingBuffer.miIndex, 2);  // a whole round: back where it started
    EXPECT_EQ(made->GetGameObject()->Parent(), gm->mPoolBlockList.Get());
    EXPECT_EQ(made->mState, BlockData::BlockState::Wait);
    EXPECT_NE(made->mBaseImg, nullptr);  // made from the block template
    EXPECT_TRUE(log.Contains("Block pool ran dry: grown to 5"));
    // Once it is handed back it serves like the others.
    made->Delete(false);
    // From position 2 the search passes slot 3, still in use, and reaches the grown block in slot
    // 4, so no second growth is needed.
    EXPECT_EQ(gm->GetBlockDataRingBuffer(), made);
    EXPECT_EQ(gm->mBlockDataRingBuffer.GetCount(), 5);

    // Without a template to make one from, a dry pool answers null.
    made->mState = BlockData::BlockState::Wait;
    gm->mEffectPoolList->oBlockPrefab.clear();
    // All five blocks are in use at this point, so the getter has to try to grow; the failed
    // attempt must leave no empty slot behind.
    EXPECT_EQ(gm->GetBlockDataRingBuffer(), nullptr);
    EXPECT_EQ(gm->mBlockDataRingBuffer.GetCount(), 5);
    // An empty pool with nothing to make blocks from answers null too.
    gm->mBlockDataRingBuffer.Clear();
    EXPECT_EQ(gm->GetBlockDataRingBuffer(), nullptr);
}

TEST_F(Pools, BlastPiecesAreHandedOutUnchangedAndTheirPoolsGrowToo) {
    engine::LogCapture log;
    EXPECT_EQ(BuildPools(), 52);
    // One row per blast pool: size is the count the build leaves, and grown is the message due
    // after one more piece, so 180 goes with "grown to 181". The text also labels failures.
    struct Getter {
        RingBuffer<PangBlock>* pool;
        std::function<PangBlock*()> get;
        int size;
        const char* grown;
    } getters[] = {
        {&gm->mPangBlockDataRingBuffer, [this] { return gm->GetPangBlockDataRingBuffer(); }, 180,
         "Line projectile pool ran dry: grown to 181"},
        {&gm->mPangBlock2DataRingBuffer, [this] { return gm->GetPangBlock2DataRingBuffer(); }, 8,
         "Line-and-bomb piece pool ran dry: grown to 9"},
        {&gm->mPangBombDataRingBuffer, [this] { return gm->GetPangBombDataRingBuffer(); }, 100,
         "Bomb blast pool ran dry: grown to 101"},
        {&gm->mPangBomb2DataRingBuffer, [this] { return gm->GetPangBomb2DataRingBuffer(); }, 4,
         "Two-bomb blast pool ran dry: grown to 5"},
    };
    for (const auto& g : getters) {
        PangBlock* p = g.get();
        ASSERT_NE(p, nullptr) << g.grown;
        EXPECT_EQ(p, g.pool->mDataList[1].Get()) << g.grown;
        // Unlike the block getter, this one leaves the piece marked free. A caller that doesn't
        // change the state may see the same piece handed out again a round later.
        EXPECT_EQ(p->mState, PangBlock::PBlockState::None) << g.grown;  // the caller takes it
        // Puts every piece in use, the one just handed out included, so the next call goes a whole
        // round without a free piece and must grow the pool.
        for (auto& q : g.pool->mDataList) q->mState = PangBlock::PBlockState::Move;
        PangBlock* extra = g.get();
        ASSERT_NE(extra, nullptr) << g.grown;
        EXPECT_EQ(extra->GetGameObject()->Parent(), gm->mPoolPangBlockList.Get());
        EXPECT_EQ(g.pool->GetCount(), g.size + 1) << g.grown;
        EXPECT_TRUE(log.Contains(g.grown)) << g.grown;
    }
}

}  // namespace
