#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "game/board/BoardChanges.h"

class BlockData;

// The stamps (BoardChanges) that the skipped blocks' rests read, each with the blocks that read it, so
// that a change noted at one wakes only its readers. A reader is a block and the token of its skip; a
// block skipped anew has a new token, so an older reader left on a stamp wakes nothing. The table is
// bounded: a watch that would pass its bounds refuses (the caller then wakes every block and clears it).
//
//   if (!watch.Watch(stamp, block, token)) ...      // full: wake all, Clear()
//   watch.Changed(stamp, [](BlockData* b, uint64_t token) { ... });  // its readers, then forgotten
class RestWatch {
  public:
    RestWatch();

    // The block's skip with that token reads the stamp; false when the table is full.
    bool Watch(const uint64_t* stamp, BlockData* block, uint64_t token);
    // The same for each stamp a look read.
    bool Watch(const BoardChanges::Reads& reads, BlockData* block, uint64_t token);
    // Each reader of the stamp, which is then forgotten.
    template <class Wake>
    void Changed(const uint64_t* stamp, Wake&& wake) {
        if (used_ == 0) return;
        Slot* slot = Find(stamp);
        if (!slot || slot->head < 0) return;
        int32_t at = slot->head;
        slot->head = -1;
        while (at >= 0) {
            Reader& r = readers_[static_cast<size_t>(at)];
            const int32_t next = r.next;
            wake(r.block, r.token);
            r.next = free_;
            free_ = at;
            at = next;
        }
    }
    // Forgets every stamp and reader.
    void Clear();

  private:
    struct Slot {
        const uint64_t* stamp = nullptr;
        int32_t head = -1;  // its first reader, -1: none
    };
    struct Reader {
        BlockData* block;
        uint64_t token;
        int32_t next;
    };
    static constexpr uint32_t kSlotBits = 12;
    static constexpr size_t kSlots = size_t{1} << kSlotBits;
    static constexpr size_t kMaxStamps = kSlots / 2;
    static constexpr size_t kMaxReaders = 16384;

    static size_t Hash(const uint64_t* stamp) {
        return static_cast<size_t>(((reinterpret_cast<uintptr_t>(stamp) >> 3) * 0x9E3779B97F4A7C15ull) >>
                                   (64 - kSlotBits));
    }
    Slot* Find(const uint64_t* stamp) {
        for (size_t i = Hash(stamp);; i = (i + 1) & (kSlots - 1)) {
            Slot& s = slots_[i];
            if (s.stamp == stamp) return &s;
            if (!s.stamp) return nullptr;
        }
    }
    bool WatchOne(const uint64_t* stamp, BlockData* block, uint64_t token);

    std::unique_ptr<Slot[]> slots_;
    std::unique_ptr<uint32_t[]> usedSlots_;  // the slots holding a stamp, used_ of them
    size_t used_ = 0;
    std::unique_ptr<Reader[]> readers_;  // readers_[0, made_) made so far
    size_t made_ = 0;
    int32_t free_ = -1;  // the first free reader, chained through next
};
