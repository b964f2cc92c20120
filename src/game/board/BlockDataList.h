#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class BlockData;

// The live blocks of a stage in the order they were placed, with an index from (map, cell) to the
// blocks standing there, so that "the first block in list order on this cell" is found without walking
// the list. Every cell of a map (0..80) and every other index (the waiting slots above the start cells,
// which are negative) has its own short bucket, kept in list order; a block moves between buckets when
// its map or cell changes (BlockData's listed fields tell the list), and the count of blocks carrying a
// merge mark (isTombBlock) is kept the same way. The state is read at look-up time, so a block's state
// may change freely.
//
// The scans over the list stay as the reference: SetScan(true) makes every look-up walk the list as a
// plain list would; the index is kept up to date either way. A block is in at most one list.
//
//   list.push_back(block);                    // appended, indexed under its map and cell
//   BlockData* b = list.Find(0, 40);          // first block in list order on cell 40 of map 0
class BlockDataList {
  public:
    using const_iterator = std::vector<BlockData*>::const_iterator;

    BlockDataList();
    ~BlockDataList();
    BlockDataList(const BlockDataList&) = delete;
    BlockDataList& operator=(const BlockDataList&) = delete;

    // --- The list ----------------------------------------------------------------------------------------
    void push_back(BlockData* block);
    // Takes out the first place of the block in the list; false when it is not there.
    bool Remove(const BlockData* block);
    // Takes out every place of the block.
    void RemoveAll(const BlockData* block);
    void clear();
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    BlockData* operator[](size_t i) const { return items_[i]; }
    BlockData* front() const { return items_.front(); }
    BlockData* back() const { return items_.back(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    const std::vector<BlockData*>& Items() const { return items_; }
    // The order number of each place, rising along the list (Items()[i] took the place Seqs()[i]).
    const std::vector<uint64_t>& Seqs() const { return seqs_; }
    bool Contains(const BlockData* block) const;

    // --- Look-ups ------------------------------------------------------------------------------------------
    // The first block in list order on cell idx of map iNo whose state is not None.
    BlockData* Find(int iNo, int idx) const;  // inline below: the board's most asked look-up
    // The same, also waiting for start cell startIdx (BlockData::miNextIdxInNew).
    BlockData* FindInSlot(int iNo, int idx, int startIdx) const;
    // The first block in list order on cell idx of map iNo, whatever its state.
    BlockData* FindAny(int iNo, int idx) const;
    // The lowest cell index, capped at 0, of the blocks of map iNo waiting for start cell startIdx
    // (BlockData::miNextIdxInNew), whatever their state: only the buckets outside 0..80 are walked.
    int LowestWaiting(int iNo, int startIdx) const;
    // Some block of the list carries the merge mark.
    bool AnyTombBlock() const { return scan_ ? ScanAnyTombBlock() : tombCount_ > 0; }

    // The plain walks over the list that the look-ups answer like.
    BlockData* ScanFind(int iNo, int idx) const;
    BlockData* ScanFindInSlot(int iNo, int idx, int startIdx) const;
    BlockData* ScanFindAny(int iNo, int idx) const;
    bool ScanAnyTombBlock() const;

    // Every look-up walks the list (the reference), or uses the index.
    void SetScan(bool scan) { scan_ = scan; }
    bool Scanning() const { return scan_; }

    // Called by a listed block whose map, cell or merge mark changed.
    void Reindex(BlockData* block);

  private:
    struct Entry {
        BlockData* block;
        uint64_t seq;
    };
    using Bucket = std::vector<Entry>;
    static constexpr int kDirectMaps = 8;
    static constexpr int kCells = 81;

    BlockData* FindOther(int iNo, int idx) const;
    // Find within a resting block's look: the bucket read (ReadBucket) and searched in one walk.
    BlockData* FindReading(int iNo, int idx) const;
    // A look-up of a resting block's look: the bucket's stamp and its blocks' state stamps are read.
    void ReadBucket(int iNo, int idx) const;
    uint64_t& StampFor(int iNo, int idx);
    Bucket* BucketFor(int iNo, int idx, bool make);
    const Bucket* BucketFor(int iNo, int idx) const;
    void Insert(BlockData* block, int iNo, int idx, uint64_t seq);
    void Erase(BlockData* block, int iNo, int idx);
    void Link(BlockData* block, uint64_t seq);
    void Unlink(BlockData* block);
    static uint64_t Key(int iNo, int idx);

    std::vector<BlockData*> items_;
    std::vector<uint64_t> seqs_;  // the order number of each place, rising along the list
    uint64_t nextSeq_ = 1;
    std::vector<std::array<Bucket, kCells>> direct_;  // maps 0..kDirectMaps-1, cells 0..80
    std::unordered_map<uint64_t, Bucket> other_;      // every other (map, index)
    // The last change of each bucket's blocks (BoardChanges), one stamp for all the other buckets.
    std::array<std::array<uint64_t, kCells>, kDirectMaps> stamps_{};
    uint64_t otherStamp_ = 0;
    int tombCount_ = 0;
    bool scan_ = false;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

#include "game/blocks/BlockData.h"
#include "game/board/BoardChanges.h"

inline BlockData* BlockDataList::Find(int iNo, int idx) const {
    if (BoardChanges::Reading()) return FindReading(iNo, idx);
    if (scan_ || iNo < 0 || iNo >= static_cast<int>(direct_.size()) || idx < 0 || idx >= kCells)
        return FindOther(iNo, idx);
    for (const Entry& e : direct_[static_cast<size_t>(iNo)][static_cast<size_t>(idx)])
        if (e.block->mState != BlockData::BlockState::None) return e.block;
    return nullptr;
}
