// The blocks' side of the game manager: the per-frame run of the live blocks, the colour-bomb count
// and the fall-path checks.
#include "game/blocks/BlocksState.h"

#include "engine/GameObject.h"
#include "engine/Singleton.h"
#include "game/blocks/BlockData.h"
#include "game/blocks/RestWatch.h"
#include "game/board/CellData.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "ui/TweenRotation.h"

BlocksState::SkipCheck BlocksState::sSkipCheck;

namespace {
// The board-wide values a block's rest reads besides its stamps (BlockData::HoldsRest): while they
// stay, a skipped block stays skipped.
struct RestKey {
    const GameManager* gm = nullptr;
    int map = 0;
    bool tomb = false, drag = false, blast = false, checking = false;
    bool operator==(const RestKey&) const = default;
};
RestKey KeyOf(const GameManager& gm) {
    return {&gm,
            gm.miCurFieldMapsIndex,
            gm.mBlockDataList.AnyTombBlock(),
            gm.miDragMove > 0,
            gm.iSpecialPang > 0 || gm.iColorBombPang > 0,
            BlockData::sRestCheck.on};
}
}  // namespace

// Follows the changes since it last looked: every block when a board-wide value changed, a change had
// no place or some were lost, else the readers of each stamp changed.
class BlocksState::Skips {
  public:
    void WakeAll() {
        firstValid_ = nextToken_;
        watch_.Clear();
    }
    bool Skipped(BlockData* b) {
        if (b->mSkip >= firstValid_) return true;
        b->mSkip = 0;
        return false;
    }
    void Follow(const GameManager& gm) {
        FollowKey(gm);
        const uint64_t count = BoardChanges::Count();
        if (count == count_) return;
        count_ = count;
        const uint64_t noted = BoardChanges::Noted();
        if (BoardChanges::Wide() != wide_ || noted - noted_ > BoardChanges::kLog) {
            wide_ = BoardChanges::Wide();
            noted_ = noted;
            WakeAll();
            return;
        }
        for (; noted_ < noted; ++noted_)
            watch_.Changed(BoardChanges::NotedAt(noted_), [](BlockData* b, uint64_t token) {
                if (b->mSkip == token) b->mSkip = 0;
            });
    }
    // The block's rest held just now: it is skipped until a stamp it read, or its cell's, changes.
    void Skip(const GameManager& gm, BlockData* b, const CellData* cell) {
        // The rest held with today's board-wide values: a skip is never kept under others.
        FollowKey(gm);
        if (!cell) return;
        const uint64_t token = nextToken_++;
        const BoardChanges::Reads& reads = b->mRestReads;
        if (!watch_.Watch(&cell->mChanged, b, token) || !watch_.Watch(reads, b, token)) {
            WakeAll();
            return;
        }
        b->mSkip = token;
    }
    // What a skipped block's rest read of its own fields but the map, the cell and the waking fields
    // (whose writes wake it).
    static bool OwnRestStands(const BlockData& b) {
        return b.mState == BlockData::BlockState::CheckMove && b.mType != BlockType::Artifact &&
               b.mType != BlockType::Artifact_B;
    }

  private:
    void FollowKey(const GameManager& gm) {
        const RestKey key = KeyOf(gm);
        if (!(key == key_)) {
            key_ = key;
            WakeAll();
        }
    }

    RestWatch watch_;
    RestKey key_;
    uint64_t count_ = 0, wide_ = 0, noted_ = 0;
    uint64_t nextToken_ = 1, firstValid_ = 1;
};

void BlocksState::SetiColorBombPang(int value) {
    const int before = iColorBombPang;
    iColorBombPang = value;
    SoundManager* sm = SoundManager::Instance();
    if (!sm) return;
    if (value == 1 && before <= 0) {
        sm->PlayerEffectOneShot("Effect_UseColorBomb_1", 1.0f);
        sm->PlayColorBombLoopSound();
    } else if (value <= 0) {
        sm->StopColorBombLoopSound();
    }
}

void BlocksState::ResetForStage() {
    SetiColorBombPang(0);
    // A colour bomb cut short leaves no target marked nor wobbling.
    for (const auto& ref : Hub().mBlockDataRingBuffer.mDataList) {
        BlockData* b = ref.Get();
        if (!b) continue;
        b->bColorBombTarget = false;
        if (b->blockTwRotation && b->blockTwRotation->Enabled()) {
            b->blockTwRotation->SetEnabled(false);
            b->GetGameObject()->SetLocalRotation(engine::Vector3());
        }
    }
    mUpdateOrder.clear();
    if (mSkips) mSkips->WakeAll();
    iHintMoveIndex = -1;
}

void BlocksState::FlinchBlockScaleSBlock(BlockData* block) {
    if (block) Hub().BoardState::FlinchBlockScaleSBlock(block->GetGameObject());
}

void BlocksState::UpdateBlocks() {
    GameManager& gm = Hub();
    const std::vector<BlockData*>& live = gm.mBlockDataList.Items();
    mUpdateOrder.resize(live.size());
    for (size_t i = 0; i < live.size(); ++i) mUpdateOrder[i] = {live[i], live[i]->ListSeq()};
    // The blocks' step reads the registered manager; a frame never changes which one that is.
    GameManager* reg = engine::Registered<GameManager>::Get();
    if (!reg) return;
    if (!mSkips) mSkips = std::make_shared<Skips>();
    Skips& skips = *mSkips;
    const bool skipping = !sSkipCheck.off;
    if (!skipping) skips.WakeAll();
    // Only a block's step changes the board during the run: the changes are followed after each.
    bool stepped = true;
    const bool checking = sSkipCheck.check;
    for (const auto& [b, seq] : mUpdateOrder) {
        if (b->mSkip) {
            if (stepped) {
                skips.Follow(*reg);
                stepped = false;
            }
            // A skipped block stands in the list where it was skipped (taking it out wakes it) and is
            // alive (its death changes its state).
            if (skips.Skipped(b) && Skips::OwnRestStands(*b)) {
                if (!checking) {
                    b->NomalPang = false;
                    continue;
                }
                ++sSkipCheck.skipped;
                if (b->ListSeq() == seq && !b->mbDeath && b->HoldsRest(*reg)) {
                    b->NomalPang = false;
                    continue;
                }
                ++sSkipCheck.missed;
            }
            b->mSkip = 0;
        }
        // A block that left the list during the run (and maybe came back to its end) waits.
        if (b->ListSeq() != seq || b->mbDeath) continue;
        // While a block carries the merge mark a resting block's step does nothing at all.
        if (skipping && b->mState == BlockData::BlockState::CheckMove && !b->mbTombUntilBlastsEnd &&
            !b->mbWaitChange && !b->mbShake && reg->mBlockDataList.AnyTombBlock())
            continue;
        if (b->HoldsRest(*reg)) {
            b->NomalPang = false;
            if (skipping) skips.Skip(*reg, b, reg->GetCellData(b->miCellIdx));
            continue;
        }
        b->FrameStep(reg);
        stepped = true;
    }
}

bool BlocksState::CheckPrevStoneBlock(int idx) const {
    const GameManager& gm = Hub();
    const CellData* c = gm.GetCellData(idx);
    if (!c) return false;
    for (int steps = 0; steps < BlockData::kMaxPathSteps; ++steps) {
        const int p = c->miPrevIdx;
        if (p == -2) return true;
        const CellData* prev = gm.GetCellData(p);
        if (!prev) return false;
        if (gm.IsExistFrontTile(prev)) return true;
        c = prev;
    }
    // A path longer than the map has come round again: nothing is fed into a cycle.
    return true;
}

bool BlocksState::CheckPrevBlock(int idx) const {
    const GameManager& gm = Hub();
    const CellData* c = gm.GetCellData(idx);
    if (!c) return false;
    for (int steps = 0; steps < BlockData::kMaxPathSteps; ++steps) {
        const int p = c->miPrevIdx;
        if (p == -2) return false;
        const CellData* prev = gm.GetCellData(p);
        if (!prev || gm.IsExistFrontTile(prev)) return false;
        if (gm.GetBlockData(p)) return true;
        c = prev;
    }
    return false;
}

bool BlocksState::CheckEmptyCell(int _cellIndex) const {
    const GameManager& gm = Hub();
    const CellData* c = gm.GetCellData(_cellIndex);
    if (!c || c->miPrevIdx < 0) return false;
    if (c->mFType != TileType::None && c->mFType != TileType::Bubble) return false;
    if (c->mBType == TileType::None && c->mFType != TileType::Bubble) return false;
    if (!gm.GetCellData(c->miPrevIdx)) return true;
    // The flow into c, and the two cells one step upstream and one to either side.
    const int d = c->miIdx - c->miPrevIdx;
    const int x = c->miX, y = c->miY;
    int fx = 0, fy = 0, sx = 0, sy = 0;
    if (d % 9 == 0) {
        if (d > 0) {
            fx = x + 1, fy = y - 1, sx = x - 1, sy = y - 1;
        } else {
            fx = x - 1, fy = y + 1, sx = x + 1, sy = y + 1;
        }
    } else if (d > 0) {
        fx = x - 1, fy = y - 1, sx = x - 1, sy = y + 1;
    } else {
        fx = x + 1, fy = y + 1, sx = x + 1, sy = y - 1;
    }
    auto open = [](const CellData* n) {
        return n && n->mBType != TileType::None &&
               (n->mFType == TileType::None || n->mFType == TileType::Bubble);
    };
    const int first = GameManager::GetIdx(fx, fy), second = GameManager::GetIdx(sx, sy);
    const CellData* a = gm.GetCellData(first);
    if (open(a) && gm.GetBlockData(first)) return true;
    const CellData* b = gm.GetCellData(second);
    if (open(b)) return gm.GetBlockData(second) != nullptr;
    return false;
}

bool BlocksState::isTombBlockCheack() const {
    return Hub().mBlockDataList.AnyTombBlock();
}

Direction BlocksState::CheckHintBlockMoveDir(int blockX, int blockY, int swapX, int swapY) {
    if (blockX > swapX) return Direction::Left;
    if (blockX < swapX) return Direction::Right;
    if (blockY > swapY) return Direction::Up;
    if (blockY < swapY) return Direction::Down;
    return Direction::None;
}
