// The skipped blocks' reads: an open-addressed table from a stamp to its chain of readers.
#include "game/blocks/RestWatch.h"

// The three arrays are allocated once at full size and do not grow, so watching and waking
// allocate nothing.
RestWatch::RestWatch()
    : slots_(new Slot[kSlots]), usedSlots_(new uint32_t[kMaxStamps]), readers_(new Reader[kMaxReaders]) {}

// Probes linearly from the hash, wrapping from slot 4095 to 0, then puts the new reader at the
// head of the stamp's chain.
inline bool RestWatch::WatchOne(const uint64_t* stamp, BlockData* block, uint64_t token) {
    size_t i = Hash(stamp);
    while (slots_[i].stamp != stamp) {
        if (!slots_[i].stamp) {
            // Stopping at half of the slots keeps empty ones in the table, which is what ends this
            // probe and Find for an absent stamp.
            if (used_ >= kMaxStamps) return false;
            slots_[i].stamp = stamp;
            usedSlots_[used_++] = static_cast<uint32_t>(i);
            break;
        }
        i = (i + 1) & (kSlots - 1);
    }
    Slot& s = slots_[i];
    // Readers given back by Changed are reused before a new one is made.
    int32_t at = free_;
    if (at >= 0) {
        free_ = readers_[static_cast<size_t>(at)].next;
    } else {
        if (made_ >= kMaxReaders) return false;
        at = static_cast<int32_t>(made_++);
    }
    readers_[static_cast<size_t>(at)] = {block, token, s.head};
    s.head = at;
    return true;
}

bool RestWatch::Watch(const uint64_t* stamp, BlockData* block, uint64_t token) {
    return WatchOne(stamp, block, token);
}

bool RestWatch::Watch(const BoardChanges::Reads& reads, BlockData* block, uint64_t token) {
    const int n = reads.Size();
    for (int k = 0; k < n; ++k)
        if (!WatchOne(reads.At(k), block, token)) [[unlikely]]
            return false;
    return true;
}

void RestWatch::Clear() {
    // Resetting just the noted slots spares a sweep over all 4096.
    for (size_t k = 0; k < used_; ++k) slots_[usedSlots_[k]] = Slot();
    used_ = 0;
    made_ = 0;
    free_ = -1;
}
