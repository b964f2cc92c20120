// The blocks' side of the game manager: the per-frame run of the live blocks, the colour-bomb count
// and the fall-path checks.
#include "game/blocks/BlocksState.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Singleton.h"
#include "game/blocks/BlockData.h"
#include "game/blocks/RestWatch.h"
#include "game/board/BlockDataList.h"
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
// The values the key is made of as they stand: while they stay, so does the key.
struct RawKey {
    const GameManager* gm = nullptr;
    int map = 0, drag = 0, special = 0, colourBomb = 0;
    bool tomb = false, checking = false;
    static RawKey Of(const GameManager& gm) {
        return {&gm,
                gm.miCurFieldMapsIndex,
                gm.miDragMove,
                gm.iSpecialPang,
                gm.iColorBombPang,
                gm.mBlockDataList.AnyTombBlock(),
                BlockData::sRestCheck.on};
    }
    bool Same(const GameManager& g) const {
        return gm == &g && map == g.miCurFieldMapsIndex && drag == g.miDragMove &&
               special == g.iSpecialPang && colourBomb == g.iColorBombPang &&
               tomb == g.mBlockDataList.AnyTombBlock() && checking == BlockData::sRestCheck.on;
    }
};

}  // namespace

// Follows the changes since it last looked: every block when a board-wide value changed, a change had
// no place or some were lost, else the readers of each stamp changed. Keeps the places of the blocks
// not skipped (awake), in list order, so that the run visits only those.
class BlocksState::Skips {
  public:
    void WakeAll() {
        firstValid_ = nextToken_;
        watch_.Clear();
        all_ = true;
    }
    bool Asleep(const BlockData* b) const { return b->mSkip >= firstValid_; }
    bool Skipped(BlockData* b) {
        if (b->mSkip >= firstValid_) return true;
        b->mSkip = 0;
        return false;
    }
    void Follow(const GameManager& gm) {
        // The common case: nothing changed since it last looked.
        if (BoardChanges::Count() == count_ && raw_.Same(gm)) return;
        FollowChanges(gm);
    }
    // The block's rest held just now: it is skipped until a stamp it read, its cell's or its state's
    // changes.
    void Skip(const GameManager& gm, BlockData* b, const CellData* cell) {
        // The rest held with today's board-wide values: a skip is never kept under others.
        FollowKey(gm);
        if (!cell) return;
        const uint64_t token = nextToken_++;
        const BoardChanges::Reads& reads = b->mRestReads;
        if (!watch_.Watch(&cell->mChanged, b, token) || !watch_.Watch(&b->mStateStamp, b, token) ||
            !watch_.Watch(reads, b, token)) {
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

    // The block was woken: it is run again from its place on.
    void Woke(BlockData* b) {
        if (const uint64_t place = b->ListSeq()) pending_.push_back({place, b});
    }
    // Takes in the places the list gained since the last run; false while a block stands in it twice
    // (a later place of a block is known by its order number: the block's is that of its first).
    bool Gained(const BlockDataList& list) {
        const std::vector<uint64_t>& seqs = list.Seqs();
        const std::vector<BlockData*>& items = list.Items();
        size_t k = seqs.size();
        while (k > 0 && seqs[k - 1] > gained_) --k;
        for (; k < seqs.size(); ++k) {
            if (items[k]->ListSeq() != seqs[k]) twice_ = true;
            pending_.push_back({seqs[k], items[k]});
            gained_ = seqs[k];
        }
        if (twice_) {
            twice_ = false;
            for (size_t i = 0; i < seqs.size(); ++i)
                if (items[i]->ListSeq() != seqs[i]) twice_ = true;
            // The places are known again only from a walk of them all.
            if (twice_) all_ = true;
        }
        return !twice_;
    }
    // One frame of the blocks not skipped, in list order; a block woken during the run is run in this
    // frame when its place is still ahead.
    void Run(GameManager& reg, const BlockDataList& list);
    // The next run starts from every place (after a walk of them all).
    void TakeAllNext() { all_ = true; }

  private:
    [[gnu::noinline]] void FollowChanges(const GameManager& gm) {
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
            watch_.Changed(BoardChanges::NotedAt(noted_), [this](BlockData* b, uint64_t token) {
                if (b->mSkip != token) return;
                b->mSkip = 0;
                Woke(b);
            });
    }
    struct Place {
        uint64_t seq;  // the list's order number of the place
        BlockData* block;
        bool operator<(const Place& o) const { return seq < o.seq; }
    };
    void FollowKey(const GameManager& gm) {
        raw_ = RawKey::Of(gm);
        const RestKey key = KeyOf(gm);
        if (!(key == key_)) {
            key_ = key;
            WakeAll();
        }
    }
    // Every place of the list is awake: the run goes on after the place `at`.
    void TakeAll(const BlockDataList& list, uint64_t at, size_t& next);
    // The places woken so far go into the frame's order: those after `at` into awake_ (from next on),
    // the others into kept_ for the next frame.
    void TakePending(uint64_t at, size_t next);
    // The check of a block the run passes over: it is skipped, its rest holds and its match mark is
    // clear; false (counted) when not.
    bool PassedOverHolds(GameManager& reg, BlockData* b);
    // One block's frame; false when it is skipped after it.
    bool Visit(GameManager& reg, BlockData* b, bool& stepped);

    RestWatch watch_;
    RestKey key_;
    RawKey raw_;
    uint64_t count_ = 0, wide_ = 0, noted_ = 0;
    uint64_t nextToken_ = 1, firstValid_ = 1;
    // The awake places, rising; all_: every place of the list (after a wake of all).
    std::vector<Place> awake_, kept_, pending_;
    bool all_ = true;
    bool twice_ = false;
    uint64_t gained_ = 0;  // the last place taken in
    uint64_t last_ = 0;    // the last place of this frame's run
};

void BlocksState::Skips::TakeAll(const BlockDataList& list, uint64_t at, size_t& next) {
    all_ = false;
    pending_.clear();
    const std::vector<uint64_t>& seqs = list.Seqs();
    const std::vector<BlockData*>& items = list.Items();
    awake_.clear();
    for (size_t i = 0; i < seqs.size() && seqs[i] <= last_; ++i) awake_.push_back({seqs[i], items[i]});
    next = static_cast<size_t>(std::upper_bound(awake_.begin(), awake_.end(), Place{at, nullptr}) -
                               awake_.begin());
    kept_.assign(awake_.begin(), awake_.begin() + static_cast<std::ptrdiff_t>(next));
}

void BlocksState::Skips::TakePending(uint64_t at, size_t next) {
    for (const Place& p : pending_) {
        // A place taken during the run waits for the next frame's.
        if (p.seq > last_) continue;
        std::vector<Place>& into = p.seq > at ? awake_ : kept_;
        const auto from = p.seq > at ? awake_.begin() + static_cast<std::ptrdiff_t>(next) : kept_.begin();
        const auto it = std::lower_bound(from, into.end(), p);
        if (it == into.end() || it->seq != p.seq) into.insert(it, p);
    }
    pending_.clear();
}

bool BlocksState::Skips::PassedOverHolds(GameManager& reg, BlockData* b) {
    // A block back in the pool is not run.
    if (b->mbDeath) return true;
    ++sSkipCheck.skipped;
    if (Asleep(b) && OwnRestStands(*b) && !b->NomalPang && b->HoldsRest(reg)) return true;
    ++sSkipCheck.missed;
    return false;
}

inline bool BlocksState::Skips::Visit(GameManager& reg, BlockData* b, bool& stepped) {
    if (b->mSkip) {
        // Skipped since it was woken: its match mark is clear.
        if (Skipped(b) && OwnRestStands(*b) && (!sSkipCheck.check || PassedOverHolds(reg, b))) return false;
        b->mSkip = 0;
    }
    // Back in the pool: not run.
    if (b->mbDeath) return true;
    // While a block carries the merge mark a resting block's step does nothing at all.
    if (b->mState == BlockData::BlockState::CheckMove && !b->mbTombUntilBlastsEnd && !b->mbWaitChange &&
        !b->mbShake && reg.mBlockDataList.AnyTombBlock())
        return true;
    if (b->HoldsRest(reg)) {
        b->NomalPang = false;
        Skip(reg, b, reg.GetCellData(b->miCellIdx));
        return b->mSkip == 0;
    }
    b->FrameStep(&reg);
    // Only a block's step changes the board during the run.
    stepped = true;
    return true;
}

void BlocksState::Skips::Run(GameManager& reg, const BlockDataList& list) {
    last_ = gained_;
    Follow(reg);
    kept_.clear();
    size_t next = 0;
    if (all_) {
        TakeAll(list, 0, next);
    } else {
        std::sort(pending_.begin(), pending_.end());
        TakePending(0, 0);
    }
    const bool checking = sSkipCheck.check;
    const std::vector<uint64_t>& seqs = list.Seqs();
    const std::vector<BlockData*>& items = list.Items();
    uint64_t passed = 0;  // the run has passed every place up to this one
    for (;;) {
        Place place;
        if (checking) {
            // The places passed over between two visited are checked; one whose skip no longer held is
            // visited where a walk of every place would.
            const auto it = std::upper_bound(seqs.begin(), seqs.end(), passed);
            const uint64_t listed = it != seqs.end() && *it <= last_ ? *it : 0;
            const uint64_t awake = next < awake_.size() ? awake_[next].seq : 0;
            if (!listed && !awake) break;
            if (listed && (!awake || listed < awake)) {
                passed = listed;
                BlockData* b = items[static_cast<size_t>(it - seqs.begin())];
                if (PassedOverHolds(reg, b)) continue;
                place = {listed, b};
            } else {
                place = awake_[next++];
            }
        } else {
            if (next >= awake_.size()) break;
            place = awake_[next++];
        }
        passed = place.seq;
        BlockData* b = place.block;
        // A block that left the list during the run (and maybe came back to its end) waits.
        if (b->ListSeq() != place.seq || b->mListPlace.list != &list) continue;
        bool stepped = false;
        if (Visit(reg, b, stepped)) kept_.push_back(place);
        // The changes of a step are followed before the run passes over a skipped block (a block gone
        // in it, which is a change with no place, included).
        if (stepped) Follow(reg);
        if (all_)
            TakeAll(list, place.seq, next);
        else if (!pending_.empty())
            TakePending(place.seq, next);
    }
    kept_.insert(kept_.end(), awake_.begin() + static_cast<std::ptrdiff_t>(next), awake_.end());
    awake_.swap(kept_);
}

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

void BlocksState::Woken(BlockData& block) {
    const BlockDataList* list = block.mListPlace.list;
    if (!list) return;
    GameManager* gm = engine::Registered<GameManager>::Get();
    BlocksState* blocks = gm;
    if (gm && list == &gm->mBlockDataList && blocks->mSkips)
        blocks->mSkips->Woke(&block);
    else
        BoardChanges::Note();  // no run knows the block: every run wakes all its blocks
}

void BlocksState::UpdateBlocks() {
    GameManager& gm = Hub();
    // The blocks' step reads the registered manager; a frame never changes which one that is.
    GameManager* reg = engine::Registered<GameManager>::Get();
    if (!reg) return;
    if (!mSkips) mSkips = std::make_shared<Skips>();
    Skips& skips = *mSkips;
    if (!skips.Gained(gm.mBlockDataList) || sSkipCheck.off) {
        RunEveryPlace(*reg);
        skips.TakeAllNext();
        return;
    }
    skips.Run(*reg, gm.mBlockDataList);
}

void BlocksState::RunEveryPlace(GameManager& reg) {
    const std::vector<BlockData*>& live = Hub().mBlockDataList.Items();
    mUpdateOrder.resize(live.size());
    for (size_t i = 0; i < live.size(); ++i) mUpdateOrder[i] = {live[i], live[i]->ListSeq()};
    Skips& skips = *mSkips;
    const bool skipping = !sSkipCheck.off;
    if (!skipping) skips.WakeAll();
    // Only a block's step changes the board during the run: the changes are followed after each.
    bool stepped = true;
    const bool checking = sSkipCheck.check;
    for (const auto& [b, seq] : mUpdateOrder) {
        if (b->mSkip) {
            if (stepped) {
                skips.Follow(reg);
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
                if (b->ListSeq() == seq && !b->mbDeath && b->HoldsRest(reg)) {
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
            !b->mbWaitChange && !b->mbShake && reg.mBlockDataList.AnyTombBlock())
            continue;
        if (b->HoldsRest(reg)) {
            b->NomalPang = false;
            if (skipping) skips.Skip(reg, b, reg.GetCellData(b->miCellIdx));
            continue;
        }
        b->FrameStep(&reg);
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
