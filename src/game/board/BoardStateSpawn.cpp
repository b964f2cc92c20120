// Spawning on the game manager: new blocks dropped in at the top of emptied fall paths, the colours
// of spawned and first-fill blocks, the artifacts that missions wait for, and the board's own
// random order.
#include <algorithm>
#include <array>
#include <numeric>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/blocks/BlockTraits.h"
#include "game/board/BoardSite.h"
#include "game/board/BoardState.h"
#include "game/board/CellData.h"
#include "game/core/DateTime.h"
#include "game/core/GameManager.h"
#include "game/data/MapTable.h"
#include "ui/UISprite.h"

namespace {
constexpr BlockType kColours[] = {BlockType::RedBlock,   BlockType::OrangeBlock, BlockType::YellowBlock,
                                  BlockType::GreenBlock, BlockType::BlueBlock,   BlockType::PurpleBlock};

bool IsColour(BlockType t) {
    return BlockTraits::Of(t).Is(BlockTraits::kColour);
}

BlockType Pick(const std::vector<BlockType>& from) {
    return from[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(from.size())))];
}

// The spawnable kind of mTypeList's entry i (the six colours, then the blocker).
BlockType Kind(const std::vector<BlockType>& typeList, size_t i) {
    if (i < typeList.size()) return typeList[i];
    return i < 6 ? kColours[i] : BlockType::DisBLv01;
}

// A map's allowed colours; when it allows none, all six (logged: the map's data is wrong).
std::vector<BlockType> AllowedColours(const std::vector<BlockType>& typeList, const MapData* map,
                                      const char* what) {
    std::vector<BlockType> out;
    for (size_t i = 0; i < 6; ++i)
        if (map && map->miPossibleBlock[i] != 0) out.push_back(Kind(typeList, i));
    if (out.empty()) {
        engine::LogError(std::string(what) + ": the map allows no colour; drawing from all six");
        out.assign(std::begin(kColours), std::end(kColours));
    }
    return out;
}

enum class Spawn { Done, NotFed, NoBlock };

// The waiting slot for the next block above start cell idx of map iNo.
int NewBlockIdx(const BoardState& gm, int iNo, int idx) {
    return gm.mBlockDataList.LowestWaiting(iNo, idx) - 1;
}

// One block for the top of cell c's fall path on c's map.
Spawn SpawnFor(BoardState& gm, CellData* c) {
    if (c->mFType != TileType::None && c->mFType != TileType::Bubble) return Spawn::NotFed;
    if (c->miStartIdx < 0) return Spawn::NotFed;
    const int cur = c->miNo;
    CellData* s = gm.GetCellData(cur, c->miStartIdx);
    if (!s) return Spawn::NotFed;
    const CellData* n = gm.GetCellData(cur, s->miNextIdx);
    const int k = NewBlockIdx(gm, cur, c->miStartIdx);
    // The waiting slot stands k steps back from the start cell, against its fall.
    const engine::Vector3 sp = s->GetGameObject()->LocalPosition();
    engine::Vector3 at = sp;
    if (n) {
        const engine::Vector3 np = n->GetGameObject()->LocalPosition();
        at.x = sp.x + k * (np.x - sp.x);
        at.y = sp.y + k * (np.y - sp.y);
    }
    BlockData* block = gm.GetBlockDataRingBuffer();
    if (!block) {
        engine::LogError("Buffer empty!!!");
        return Spawn::NoBlock;
    }
    engine::GameObject* bo = block->GetGameObject();
    BoardSite* site = gm.mBoardSite.Get();
    if (engine::GameObject* list = site ? site->mBlockListObj.Get() : nullptr) bo->SetParent(list);
    bo->SetLocalScale(engine::Vector3::One());
    bo->SetLocalPosition(at);
    bo->SetLocalRotation(engine::Vector3());
    if (block->mBaseImg) block->mBaseImg->SetAlpha(1.0f);

    bool linked = false;
    if (s->mbMapLink && cur > 0) {
        const CellData* from = gm.GetCellData(cur - 1, s->miLinkIdx);
        const BlockData* copy = from ? gm.GetBlockData(cur - 1, from->miIdx) : nullptr;
        if (copy) {
            gm.AddBlockData_Link(cur, k, block, copy->mType, copy->mSType, 0);
            linked = true;
            if (from->miPrevIdx < 0)
                s->mbMapLink = false;
            else
                s->miLinkIdx = from->miPrevIdx;
        }
    }
    if (!linked) {
        s->mbMapLink = false;
        gm.AddBlockData(cur, k, block, gm.GetRandomBlockType(), 0);
    }
    block->miNextIdxInNew = c->miStartIdx;
    block->mState = BlockData::BlockState::CheckMove;
    c->mbCreateBlock = false;
    // The artifact flags belong to the map being played.
    if (cur == gm.miCurFieldMapsIndex) gm.CheckCreateArtifact(block);
    return Spawn::Done;
}
}  // namespace

void BoardState::CreateNewBlockData(int idx) {
    CreateNewBlockData(miCurFieldMapsIndex, idx);
}

void BoardState::CreateNewBlockData(int iNo, int idx) {
    CellData* c = GetCellData(iNo, idx);
    if (!c || SpawnFor(*this, c) != Spawn::NoBlock) return;
    // The block stays owed and is tried again.
    ++c->miCreateCnt;
    if (!Hub().IsCoroutineRunning("Co_CreateNewBlock"))
        Hub().StartCoroutine("Co_CreateNewBlock", Co_CreateNewBlock());
}

engine::Routine BoardState::Co_CreateNewBlock() {
    for (;;) {
        bool owed = false;
        auto retry = [this, &owed](int, CellData* c) {
            while (c->miCreateCnt > 0) {
                const Spawn r = SpawnFor(*this, c);
                if (r == Spawn::NoBlock) {
                    owed = true;
                    return;
                }
                // Spawned, or the path is no longer fed: nothing is owed for it any more.
                c->miCreateCnt = r == Spawn::Done ? c->miCreateCnt - 1 : 0;
            }
        };
        for (const CellDataDic& dic : mCellDataDicList) dic.ForEach(retry);
        if (!owed) co_return;
        co_await engine::WaitForSeconds(0.2);
    }
}

int BoardState::GetNewBlockIdx(int idx) const {
    return NewBlockIdx(*this, miCurFieldMapsIndex, idx);
}

BlockType BoardState::GetRandomBlockType() {
    const bool all = Hub().mbAllBlockCreateCheck;
    // Drawn for every new block: the kinds are gathered in place.
    std::array<BlockType, 7> candidates{};
    int count = 0;
    for (size_t i = 0; i < 7; ++i) {
        const bool allowed = mCurMapData.miPossibleBlock[i] != 0 || all;
        if (allowed && (i < 6 || !all)) candidates[static_cast<size_t>(count++)] = Kind(mTypeList, i);
    }
    if (count == 0) return Pick(AllowedColours(mTypeList, nullptr, "new block"));
    return candidates[static_cast<size_t>(engine::Random::Range(0, count))];
}

BlockType BoardState::GetRandomType_First(int iNo, int idx) {
    const MapTable* maps = Hub().mMapTable.get();
    const MapData* map = nullptr;
    if (maps && iNo >= 0 && iNo < mCurStageData.miMapCount &&
        iNo < static_cast<int>(mCurStageData.mMapName.size()))
        map = maps->Get(mCurStageData.mMapName[static_cast<size_t>(iNo)]);
    if (idx < 0 || idx >= CellDataDic::kKeyCount) return Pick(AllowedColours(mTypeList, map, "first fill"));
    const int x = idx % 9, y = idx / 9;
    auto kindAt = [&](int ax, int ay) { return GetBlockType(iNo, GetIdx(ax, ay)); };
    // The colour family of a cell's block code on the map, and whether its codes give it a back tile
    // and no front tile.
    auto codeFamily = [&](int cidx) {
        const bool known = map && static_cast<size_t>(cidx) < map->mCells.size();
        return BlockTraits::NormalType(known ? map->mCells[static_cast<size_t>(cidx)].block : 0);
    };
    auto openCell = [&](int cidx) {
        if (!map || static_cast<size_t>(cidx) >= map->mCells.size()) return false;
        const MapCell& codes = map->mCells[static_cast<size_t>(cidx)];
        return codes.back != 0 && codes.front == 0;
    };
    std::vector<BlockType> excluded;
    const BlockType left = kindAt(x - 1, y), up = kindAt(x, y - 1);
    if (x >= 2 && kindAt(x - 2, y) == left) excluded.push_back(left);
    if (x <= 7 && openCell(GetIdx(x + 1, y)) && codeFamily(GetIdx(x + 1, y)) == left)
        excluded.push_back(left);
    if (y >= 2 && kindAt(x, y - 2) == up) excluded.push_back(up);
    if (y <= 7 && codeFamily(GetIdx(x, y + 1)) == up) excluded.push_back(up);

    std::vector<BlockType> candidates;
    for (size_t i = 0; i < 6; ++i) {
        const BlockType t = Kind(mTypeList, i);
        if (map && map->miPossibleBlock[i] != 0 &&
            std::find(excluded.begin(), excluded.end(), t) == excluded.end())
            candidates.push_back(t);
    }
    // Every allowed colour would close a run: a run it is, in a colour the map allows.
    if (candidates.empty()) candidates = AllowedColours(mTypeList, map, "first fill");
    return Pick(candidates);
}

BlockType BoardState::GetRandomBlockTypeInMap() {
    std::vector<BlockType> seen;
    for (const BlockData* b : mBlockDataList) {
        if (b->miNo != miCurFieldMapsIndex || b->mState == BlockData::BlockState::None || !IsColour(b->mType))
            continue;
        if (std::find(seen.begin(), seen.end(), b->mType) == seen.end()) seen.push_back(b->mType);
    }
    return seen.empty() ? BlockType::None : Pick(seen);
}

void BoardState::RequestArtifact(BlockType artifact, bool due) {
    if (artifact == BlockType::Artifact)
        bCreateArtifactA = due;
    else if (artifact == BlockType::Artifact_B)
        bCreateArtifactB = due;
    else
        engine::LogError("artifact request: kind " + std::to_string(static_cast<int>(artifact)) +
                         " is no artifact");
}

void BoardState::ClearArtifactRequests() {
    bCreateArtifactA = false;
    bCreateArtifactB = false;
}

void BoardState::CheckCreateArtifact(BlockData* _block) {
    if (!_block) return;
    auto become = [&](BlockType kind) {
        _block->mType = kind;
        _block->UpdateData();
    };
    if (bCreateArtifactA && bCreateArtifactB) {
        if (engine::Random::Range(0, 10000) < 6667) return;
        const int b = engine::Random::Range(0, 10000);
        if (CheckLineForArtifact(_block->miNextIdxInNew)) return;
        become(b < 5000 ? BlockType::Artifact_B : BlockType::Artifact);
        bCreateArtifactA = false;
        bCreateArtifactB = false;
    } else if (bCreateArtifactA) {
        if (engine::Random::Range(0, 10000) < 6667 || CheckLineForArtifact(_block->miNextIdxInNew)) return;
        become(BlockType::Artifact);
        bCreateArtifactA = false;
    } else if (bCreateArtifactB) {
        if (engine::Random::Range(0, 10000) < 6667 || CheckLineForArtifact(_block->miNextIdxInNew)) return;
        become(BlockType::Artifact_B);
        bCreateArtifactB = false;
    }
}

bool BoardState::CheckLineForArtifact(int _index) const {
    const CellData* c = GetCellData(_index);
    if (!c) return true;
    // The line of a start cell: its column when blocks fall down (or up) from it, the whole board in
    // index order when they fall sideways or aslant. A step against the index order covers the same
    // line as the step along it.
    const int d = c->miNextIdx - c->miIdx;
    const int step = d % 9 == 0 ? 9 : 1;
    for (int i = c->miIdx % step; i < CellDataDic::kKeyCount; i += step) {
        const BlockData* b = GetBlockData(i);
        if (b && BlockTraits::Of(b->mType).Is(BlockTraits::kArtifact)) return true;
    }
    return false;
}

void BoardState::SetRandListSeed(std::optional<uint64_t> seed) {
    mRandListSeed = seed;
    if (seed) mRandListRng.Seed(*seed);
}

std::vector<int> BoardState::GetRandList(int iMax) {
    std::vector<int> list(static_cast<size_t>(std::max(iMax, 0)));
    std::iota(list.begin(), list.end(), 0);
    if (!mRandListSeed) mRandListRng.Seed(static_cast<uint32_t>(DateTime::Now().Ticks));
    for (int i = 0; i < iMax; ++i)
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(mRandListRng.Range(0, iMax))]);
    return list;
}
