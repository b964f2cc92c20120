/*
 * Keeps per-key answer bits for one map's cells and refreshes just the bits that board changes can
 * have altered. Sync, reached from Next when the change count or the map differs, either rebuilds
 * everything or replays the logged stamps. A replay hashes each stamp's address to its key, then
 * recomputes that cell's facts. Rebuild must have run for the same map first, because the replay
 * relies on the cell pointers and the stamp table it fills.
 */
#include "game/board/CellMasks.h"

#include "game/board/CellData.h"
#include "game/board/CellDataDic.h"

// Bit m of the result answers mask m, the layout Set unpacks; a new mask needs its bit set here.
uint8_t CellMasks::Facts(const CellData& c) {
    uint8_t f = 0;
    if (c.miPrevIdx == -1) f |= 1u << kTop;
    return f;
}

// Multiplicative hash of the stamp's address. The shift by 3 drops bits that are zero in an 8-byte
// aligned address, and keeping the top 8 bits of the product gives 0 to 255, exactly the range of
// kSlots; another table size needs another final shift.
int CellMasks::Slot(const uint64_t* stamp) const {
    constexpr uint64_t kMix = 0x9E3779B97F4A7C15ull;
    return static_cast<int>((reinterpret_cast<uintptr_t>(stamp) >> 3) * kMix >> 56);
}

// Key 70 lands in word 1, bit 6.
void CellMasks::Set(int key, uint8_t facts) {
    const size_t word = static_cast<size_t>(key >> 6);
    const uint64_t bit = uint64_t{1} << (key & 63);
    for (int m = 0; m < kMasks; ++m) {
        uint64_t& w = bits_[static_cast<size_t>(m)][word];
        // Writes both outcomes, so a cell that no longer qualifies loses its old bit.
        w = (facts >> m & 1u) ? w | bit : w & ~bit;
    }
}

void CellMasks::Rebuild(const CellDataDic* dic) {
    ++rebuilds_;
    dic_ = dic;
    // With no map the count is -1 and every key below is left without a cell, so Next answers 81.
    cellCount_ = dic ? dic->Count() : -1;
    bits_ = {};
    stamps_.fill(nullptr);
    for (int key = 0; key < kKeys; ++key) {
        const CellData* c = dic ? dic->Get(key) : nullptr;
        cells_[static_cast<size_t>(key)] = c;
        if (!c) {
            Set(key, 0);
            continue;
        }
        int s = Slot(&c->mChanged);
        while (stamps_[static_cast<size_t>(s)]) s = (s + 1) % kSlots;
        stamps_[static_cast<size_t>(s)] = &c->mChanged;
        keys_[static_cast<size_t>(s)] = static_cast<uint8_t>(key);
        Set(key, Facts(*c));
    }
    seen_ = BoardChanges::Count();
    wide_ = BoardChanges::Wide();
    noted_ = BoardChanges::Noted();
}

void CellMasks::Sync(const CellDataDic* dic) {
    // A cell made or gone, another map, or more stamped changes than the log keeps: built anew.
    if (dic != dic_ || !dic || dic->Count() != cellCount_ || seen_ == 0 || BoardChanges::Wide() != wide_ ||
        BoardChanges::Noted() - noted_ > BoardChanges::kLog) {
        Rebuild(dic);
        return;
    }
    // Only the cells whose stamp the log names since can answer otherwise.
    for (uint64_t i = noted_; i < BoardChanges::Noted(); ++i) {
        const uint64_t* stamp = BoardChanges::NotedAt(i);
        // Follows the probe order Rebuild used. Reaching an empty slot means the stamp belongs to
        // no cell of this map, and the entry is skipped.
        for (int s = Slot(stamp); stamps_[static_cast<size_t>(s)]; s = (s + 1) % kSlots) {
            if (stamps_[static_cast<size_t>(s)] != stamp) continue;
            const int key = keys_[static_cast<size_t>(s)];
            Set(key, Facts(*cells_[static_cast<size_t>(key)]));
            break;
        }
    }
    seen_ = BoardChanges::Count();
    noted_ = BoardChanges::Noted();
}
