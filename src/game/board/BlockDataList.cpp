/*
 * Keeps blocks in placing order and answers which block stands on a cell from per-cell buckets
 * sorted by that same order. Each block carries a place record (mListPlace) with the map, cell and
 * merge mark it was indexed under; the index is undone from that record, since the block's own
 * fields may already have changed. Changes stamp the bucket they touch or the wide stamp, and
 * look-ups made during a recording note those stamps, so a resting block learns when its answer
 * may differ. Blocks are not owned, and must still exist when they are removed or the list is
 * cleared.
 */
#include "game/board/BlockDataList.h"

#include <algorithm>

#include "game/blocks/BlockData.h"
#include "game/board/BoardChanges.h"

namespace {
bool Live(const BlockData* b) {
    return b->mState != BlockData::BlockState::None;
}
}  // namespace

BlockDataList::BlockDataList() = default;

BlockDataList::~BlockDataList() {
    // The wide stamp is tested first in ChangedSince, so a look that kept pointers to this list's
    // stamps answers before following them.
    BoardChanges::Note();  // its stamps go
    // Listed blocks outlive the list only when the list goes first; they forget it.
    for (BlockData* b : items_)
        if (b->mListPlace.list == this) b->mListPlace = BlockData::ListPlace();
}

// Going through uint32_t keeps a negative index out of the map's half: map 1, index -1 gives
// 0x00000001FFFFFFFF.
uint64_t BlockDataList::Key(int iNo, int idx) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(iNo)) << 32) | static_cast<uint32_t>(idx);
}

// With make false, a missing bucket gives null and nothing is created. With make true, direct_ may
// grow and move its arrays, so a direct bucket pointer must not be held across such a call.
BlockDataList::Bucket* BlockDataList::BucketFor(int iNo, int idx, bool make) {
    if (iNo >= 0 && iNo < kDirectMaps && idx >= 0 && idx < kCells) {
        if (iNo >= static_cast<int>(direct_.size())) {
            if (!make) return nullptr;
            direct_.resize(static_cast<size_t>(iNo) + 1);
        }
        return &direct_[static_cast<size_t>(iNo)][static_cast<size_t>(idx)];
    }
    if (make) return &other_[Key(iNo, idx)];
    auto it = other_.find(Key(iNo, idx));
    return it == other_.end() ? nullptr : &it->second;
}

// The stamps sit in a fixed array apart from direct_, because BoardChanges and its readers keep
// their addresses and growing direct_ would move them.
uint64_t& BlockDataList::StampFor(int iNo, int idx) {
    if (iNo >= 0 && iNo < kDirectMaps && idx >= 0 && idx < kCells)
        return stamps_[static_cast<size_t>(iNo)][static_cast<size_t>(idx)];
    return otherStamp_;
}

void BlockDataList::ReadBucket(int iNo, int idx) const {
    // A cell of a map with its own buckets: its stamp and bucket at once.
    if (iNo >= 0 && iNo < static_cast<int>(direct_.size()) && idx >= 0 && idx < kCells) {
        BoardChanges::Read(&stamps_[static_cast<size_t>(iNo)][static_cast<size_t>(idx)]);
        for (const Entry& e : direct_[static_cast<size_t>(iNo)][static_cast<size_t>(idx)])
            BoardChanges::Read(&e.block->mStateStamp);
        return;
    }
    // Even where no bucket exists yet the stamp is read, so the first block to arrive there counts
    // as a change for this look.
    BoardChanges::Read(&const_cast<BlockDataList*>(this)->StampFor(iNo, idx));
    if (const Bucket* bucket = BucketFor(iNo, idx))
        for (const Entry& e : *bucket) BoardChanges::Read(&e.block->mStateStamp);
}

const BlockDataList::Bucket* BlockDataList::BucketFor(int iNo, int idx) const {
    return const_cast<BlockDataList*>(this)->BucketFor(iNo, idx, false);
}

void BlockDataList::Insert(BlockData* block, int iNo, int idx, uint64_t seq) {
    Bucket& bucket = *BucketFor(iNo, idx, true);
    // A moved block keeps its number and may belong in the middle: 5 entering a bucket of 3 and 9
    // lands between them. A newly placed block has the highest number and goes last.
    auto at = std::find_if(bucket.begin(), bucket.end(), [seq](const Entry& e) { return e.seq > seq; });
    bucket.insert(at, Entry{block, seq});
    BoardChanges::NoteAt(StampFor(iNo, idx));
}

void BlockDataList::Erase(BlockData* block, int iNo, int idx) {
    Bucket* bucket = BucketFor(iNo, idx, false);
    if (!bucket) return;
    auto it =
        std::find_if(bucket->begin(), bucket->end(), [block](const Entry& e) { return e.block == block; });
    if (it != bucket->end()) {
        bucket->erase(it);
        BoardChanges::NoteAt(StampFor(iNo, idx));
    }
    // Emptied buckets outside the direct range are dropped, so LowestWaiting walks just occupied
    // ones; direct buckets stay for reuse.
    if (bucket->empty() && !(iNo >= 0 && iNo < kDirectMaps && idx >= 0 && idx < kCells))
        other_.erase(Key(iNo, idx));
}

// Starts the record at one place. Later places of the same block raise the count only, so a block
// has a single bucket entry, at its earliest place.
void BlockDataList::Link(BlockData* block, uint64_t seq) {
    BlockData::ListPlace& p = block->mListPlace;
    p.list = this;
    p.life = life_;
    p.seq = seq;
    p.places = 1;
    p.no = block->miNo;
    p.cell = block->miCellIdx;
    p.tomb = block->isTombBlock;
    Insert(block, p.no, p.cell, seq);
    if (p.tomb) ++tombCount_;
}

void BlockDataList::Unlink(BlockData* block) {
    BlockData::ListPlace& p = block->mListPlace;
    Erase(block, p.no, p.cell);
    if (p.tomb) --tombCount_;
    p = BlockData::ListPlace();
}

void BlockDataList::push_back(BlockData* block) {
    if (!block) return;
    BlockData::ListPlace& p = block->mListPlace;
    // A block is listed once: in another list it leaves that one first. Its bucket here is stamped
    // when it is indexed; the rarer cases count as changes with no place.
    if (p.list) BoardChanges::Note();
    if (p.list && p.list != this) {
        // An expired life means that list is already destroyed, so its pointer must not be
        // followed and the record is simply reset.
        if (!p.life.expired())
            p.list->RemoveAll(block);
        else
            p = BlockData::ListPlace();
    }
    // Numbers are not reused, even after clear, which keeps seqs_ rising along the list.
    const uint64_t seq = nextSeq_++;
    items_.push_back(block);
    seqs_.push_back(seq);
    if (p.list == this)
        ++p.places;
    else
        Link(block, seq);
}

// Searches the list from the front, so the cost grows with its length. items_ and seqs_ are erased
// at the same position to stay parallel.
bool BlockDataList::Remove(const BlockData* block) {
    auto it = std::find(items_.begin(), items_.end(), block);
    if (it == items_.end()) return false;
    const size_t at = static_cast<size_t>(it - items_.begin());
    BlockData* b = *it;
    items_.erase(it);
    seqs_.erase(seqs_.begin() + static_cast<std::ptrdiff_t>(at));
    b->mSkip = 0;  // the frame's run skips only a block that stands where it was skipped
    BlockData::ListPlace& p = b->mListPlace;
    // The record does not name this list, so there is no bucket entry here to undo.
    if (p.list != this) {
        BoardChanges::Note();
        return true;
    }
    if (--p.places == 0) {
        Unlink(b);
        return true;
    }
    // Its first place is now a later one: it moves back in its bucket.
    auto next = std::find(items_.begin() + static_cast<std::ptrdiff_t>(at), items_.end(), b);
    // With A, B, A numbered 1, 2, 3, removing A leaves B, A. A's entry must go from 1 to 3, or a
    // look-up on a shared cell would still put A before B.
    Erase(b, p.no, p.cell);
    p.seq = seqs_[static_cast<size_t>(next - items_.begin())];
    Insert(b, p.no, p.cell, p.seq);
    return true;
}

void BlockDataList::RemoveAll(const BlockData* block) {
    while (Remove(block)) {
    }
}

void BlockDataList::clear() {
    BoardChanges::Note();
    for (BlockData* b : items_) {
        b->mSkip = 0;
        // A block listed twice is unlinked at its first place; at the second its record no longer
        // names this list.
        if (b->mListPlace.list == this) Unlink(b);
    }
    items_.clear();
    seqs_.clear();
    for (auto& map : direct_)
        for (Bucket& bucket : map) bucket.clear();
    other_.clear();
    tombCount_ = 0;
}

// Answered from the block's record, without a walk.
bool BlockDataList::Contains(const BlockData* block) const {
    return block && block->mListPlace.list == this;
}

void BlockDataList::Reindex(BlockData* block) {
    // A move between buckets stamps both; the merge mark is not read by a resting block's look.
    BlockData::ListPlace& p = block->mListPlace;
    if (p.list != this) return;
    const int no = block->miNo, cell = block->miCellIdx;
    if (no != p.no || cell != p.cell) {
        // The old bucket is found through the record, as the block already holds its new map and
        // cell. The order number is kept, so moving does not change who comes first in list order.
        Erase(block, p.no, p.cell);
        p.no = no;
        p.cell = cell;
        Insert(block, no, cell, p.seq);
    }
    const bool tomb = block->isTombBlock;
    if (tomb != p.tomb) {
        // The record holds the mark as last counted, so a repeated call with an unchanged mark
        // leaves the count alone.
        tombCount_ += tomb ? 1 : -1;
        p.tomb = tomb;
    }
}

BlockData* BlockDataList::FindReading(int iNo, int idx) const {
    if (scan_ || iNo < 0 || iNo >= static_cast<int>(direct_.size()) || idx < 0 || idx >= kCells) {
        ReadBucket(iNo, idx);
        return FindOther(iNo, idx);
    }
    // The bucket's stamp, then the state stamp of each of its blocks, as ReadBucket reads them.
    BoardChanges::Read(&stamps_[static_cast<size_t>(iNo)][static_cast<size_t>(idx)]);
    BlockData* found = nullptr;
    // The walk goes on after the first live block, so the look records the same stamps as
    // ReadBucket would.
    for (const Entry& e : direct_[static_cast<size_t>(iNo)][static_cast<size_t>(idx)]) {
        BoardChanges::Read(&e.block->mStateStamp);
        if (!found && Live(e.block)) found = e.block;
    }
    return found;
}

BlockData* BlockDataList::FindOther(int iNo, int idx) const {
    if (scan_) return ScanFind(iNo, idx);
    if (const Bucket* bucket = BucketFor(iNo, idx))
        for (const Entry& e : *bucket)
            if (Live(e.block)) return e.block;
    return nullptr;
}

// Waiting blocks at -1 and -3 give -3; none gives 0. Taking a minimum makes the unordered walk
// over other_ harmless.
int BlockDataList::LowestWaiting(int iNo, int startIdx) const {
    int m = 0;
    if (scan_ || !(iNo >= 0 && iNo < kDirectMaps)) {
        for (const BlockData* b : items_)
            if (b->miNextIdxInNew == startIdx && b->miNo == iNo) m = std::min(m, b->miCellIdx.Get());
        return m;
    }
    // A block on a cell of a map with its own buckets stands at 0..80 and cannot lower the cap.
    for (const auto& [key, bucket] : other_)
        for (const Entry& e : bucket)
            if (e.block->miNextIdxInNew == startIdx && e.block->miNo == iNo)
                m = std::min(m, e.block->miCellIdx.Get());
    return m;
}

BlockData* BlockDataList::FindInSlot(int iNo, int idx, int startIdx) const {
    // Stamps are read before the scan choice, so both modes record the same places.
    if (BoardChanges::Reading()) ReadBucket(iNo, idx);
    if (scan_) return ScanFindInSlot(iNo, idx, startIdx);
    if (const Bucket* bucket = BucketFor(iNo, idx))
        for (const Entry& e : *bucket)
            if (Live(e.block) && e.block->miNextIdxInNew == startIdx) return e.block;
    return nullptr;
}

BlockData* BlockDataList::FindAny(int iNo, int idx) const {
    if (BoardChanges::Reading()) ReadBucket(iNo, idx);
    if (scan_) return ScanFindAny(iNo, idx);
    const Bucket* bucket = BucketFor(iNo, idx);
    // Buckets are sorted by order number, so the front entry is the first in list order, even with
    // state None.
    return bucket && !bucket->empty() ? bucket->front().block : nullptr;
}

BlockData* BlockDataList::ScanFind(int iNo, int idx) const {
    for (BlockData* b : items_)
        if (b->miCellIdx == idx && b->miNo == iNo && Live(b)) return b;
    return nullptr;
}

BlockData* BlockDataList::ScanFindInSlot(int iNo, int idx, int startIdx) const {
    for (BlockData* b : items_)
        if (b->miCellIdx == idx && b->miNextIdxInNew == startIdx && b->miNo == iNo && Live(b)) return b;
    return nullptr;
}

BlockData* BlockDataList::ScanFindAny(int iNo, int idx) const {
    for (BlockData* b : items_)
        if (b->miCellIdx == idx && b->miNo == iNo) return b;
    return nullptr;
}

// Looks at each block's current mark, whereas tombCount_ depends on Reindex being called after a
// change.
bool BlockDataList::ScanAnyTombBlock() const {
    for (const BlockData* b : items_)
        if (b->isTombBlock) return true;
    return false;
}
