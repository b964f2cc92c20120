// The live list's cell index against the plain walk over the list: random lists of blocks whose maps,
// cells, waiting columns, states and merge marks keep changing, blocks listed twice, taken out, destroyed
// and listed again; every look-up must answer what the walk answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Rng.h"
#include "game/blocks/BlockData.h"
#include "game/board/BlockDataList.h"
#include "game/board/BoardChanges.h"

namespace {

using S = BlockData::BlockState;

struct Pool {
    std::vector<engine::GameObject*> objects;
    std::vector<BlockData*> blocks;
    explicit Pool(int n) {
        for (int i = 0; i < n; ++i) {
            engine::GameObject* o = engine::GameObject::Create("Block" + std::to_string(i));
            objects.push_back(o);
            blocks.push_back(o->AddComponent<BlockData>());
        }
    }
};

// The stamps a look-up records, in the order recorded.
template <class LookUp>
std::vector<const uint64_t*> Recorded(LookUp&& lookUp) {
    BoardChanges::Reads reads;
    {
        const BoardChanges::Recording on(reads);
        lookUp();
    }
    std::vector<const uint64_t*> stamps;
    for (int i = 0; i < reads.Size(); ++i) stamps.push_back(reads.At(i));
    return stamps;
}

// Every look-up of the list agrees with its walk, over the maps, cells and columns the test uses.
void ExpectAgrees(const BlockDataList& list, const std::string& when) {
    for (int no : {-1, 0, 1, 2, 9}) {
        for (int idx = -7; idx <= 84; ++idx) {
            ASSERT_EQ(list.Find(no, idx), list.ScanFind(no, idx))
                << when << ": map " << no << " cell " << idx;
            // Find reads the bucket as every other look-up does: its stamp, then its blocks' states.
            ASSERT_EQ(Recorded([&] { list.Find(no, idx); }), Recorded([&] { list.FindAny(no, idx); }))
                << when << ": what Find reads on map " << no << " cell " << idx;
            ASSERT_EQ(list.FindAny(no, idx), list.ScanFindAny(no, idx))
                << when << ": map " << no << " " << idx;
            for (int start : {0, 3, 8})
                ASSERT_EQ(list.FindInSlot(no, idx, start), list.ScanFindInSlot(no, idx, start))
                    << when << ": map " << no << " slot " << idx << " of " << start;
        }
        ASSERT_EQ(list.Find(no, 9999), list.ScanFind(no, 9999)) << when;
        // The lowest waiting slot of a start cell, whatever the blocks' states.
        for (int start = 0; start < 9; ++start) {
            int lowest = 0;
            for (const BlockData* b : list)
                if (b->miNextIdxInNew == start && b->miNo == no)
                    lowest = std::min(lowest, b->miCellIdx.Get());
            ASSERT_EQ(list.LowestWaiting(no, start), lowest) << when << ": map " << no << " start " << start;
        }
    }
    ASSERT_EQ(list.AnyTombBlock(), list.ScanAnyTombBlock()) << when;
}

TEST(BlockDataList, TheIndexAnswersAsTheWalkOverTheListOnRandomBoards) {
    engine::Engine eng;
    const S states[] = {S::None, S::Wait, S::CheckMove, S::Move, S::GoTomb, S::Death};
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Rng rng(seed);
        Pool pool(60);
        BlockDataList list;
        auto any = [&] { return pool.blocks[static_cast<size_t>(rng.Range(0, 60))]; };
        // A filled board first: most blocks on cells of three maps, a few waiting above start cells.
        for (BlockData* b : pool.blocks) {
            b->miNo = rng.Range(0, 3);
            b->miCellIdx = rng.Range(0, 10) == 0 ? -rng.Range(1, 4) : rng.Range(0, 81);
            b->miNextIdxInNew = rng.Range(0, 3) * 3 + (rng.Range(0, 2) ? 0 : 2);
            b->mState = states[rng.Range(1, 6)];
            if (rng.Range(0, 2)) list.push_back(b);
        }
        ExpectAgrees(list, "filled, seed " + std::to_string(seed));
        for (int step = 0; step < 400; ++step) {
            BlockData* b = any();
            switch (rng.Range(0, 12)) {
                case 0:
                    list.push_back(b);  // may be listed twice
                    break;
                case 1:
                    list.Remove(b);
                    break;
                case 2:
                    if (rng.Range(0, 4) == 0) list.RemoveAll(b);
                    break;
                case 3:
                    b->miNo = rng.Range(-1, 3);
                    break;
                case 4:
                case 5:
                    b->miCellIdx = rng.Range(-6, 85);
                    break;
                case 6:
                    b->miCellIdx = 9999;
                    break;
                case 7:
                    b->miNextIdxInNew = rng.Range(0, 9);
                    break;
                case 8:
                    b->mState = states[rng.Range(0, 6)];
                    break;
                case 9:
                    b->isTombBlock = rng.Range(0, 2) == 1;
                    break;
                case 10:
                    // Another block takes the same place.
                    b->miNo = any()->miNo;
                    b->miCellIdx = any()->miCellIdx;
                    break;
                default:
                    if (rng.Range(0, 40) == 0) list.clear();
                    break;
            }
            if (step % 10 == 0)
                ExpectAgrees(list, "seed " + std::to_string(seed) + " step " + std::to_string(step));
        }
        ExpectAgrees(list, "end, seed " + std::to_string(seed));
        // A listed block that goes takes its places with it (at the end of the frame).
        BlockData* gone = list.empty() ? nullptr : list[0];
        for (engine::GameObject* o : pool.objects) engine::GameObject::Destroy(o);
        if (gone) {
            eng.RunFrame();
            EXPECT_TRUE(list.empty());
            ExpectAgrees(list, "after the destroys");
        }
        eng.RunFrame();
    }
}

TEST(BlockDataList, TheFirstPlaceInListOrderWinsAndMovesOnWhenItIsTakenOut) {
    engine::Engine eng;
    Pool pool(3);
    BlockDataList list;
    BlockData *a = pool.blocks[0], *b = pool.blocks[1], *c = pool.blocks[2];
    for (BlockData* x : pool.blocks) {
        x->miNo = 0;
        x->miCellIdx = 40;
        x->mState = S::Wait;
    }
    list.push_back(a);
    list.push_back(b);
    list.push_back(a);  // a again, after b
    list.push_back(c);
    EXPECT_EQ(list.Find(0, 40), a);
    list.Remove(a);  // its first place goes; its second stands after b
    EXPECT_EQ(list.Find(0, 40), b);
    b->mState = S::None;  // a block in the pool is not found, but it keeps its place
    EXPECT_EQ(list.Find(0, 40), a);
    EXPECT_EQ(list.FindAny(0, 40), b);
    b->miCellIdx = 41;
    EXPECT_EQ(list.FindAny(0, 40), a);
    list.SetScan(true);
    EXPECT_EQ(list.Find(0, 40), a);
    list.SetScan(false);

    // Listed in a second list, a block leaves the first.
    BlockDataList other;
    other.push_back(c);
    EXPECT_FALSE(list.Contains(c));
    EXPECT_TRUE(other.Contains(c));
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(other.Find(0, 40), c);

    // The merge mark is counted once per block, however often it is listed.
    a->isTombBlock = true;
    EXPECT_TRUE(list.AnyTombBlock());
    list.Remove(a);
    EXPECT_FALSE(list.AnyTombBlock());
    EXPECT_FALSE(other.AnyTombBlock());
}

TEST(BlockDataList, AListThatGoesFirstLeavesItsBlocksUnlisted) {
    engine::Engine eng;
    Pool pool(2);
    {
        auto list = std::make_unique<BlockDataList>();
        list->push_back(pool.blocks[0]);
        list->push_back(pool.blocks[1]);
    }
    // Writes to the listed fields after the list went touch nothing.
    pool.blocks[0]->miCellIdx = 7;
    pool.blocks[1]->isTombBlock = true;
    EXPECT_EQ(pool.blocks[0]->ListSeq(), 0u);
    BlockDataList again;
    pool.blocks[0]->mState = S::Wait;
    again.push_back(pool.blocks[0]);
    EXPECT_EQ(again.Find(0, 7), pool.blocks[0]);
}

}  // namespace
