#pragma once
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "game/board/BoardChanges.h"

class CellData;
class CellDataDic;

// Which keys of one map's cells answer yes to a question about the cell's own tiles and fall links (a
// top of a path), as bit masks over the 81 keys, so that a scan over the map visits only the few cells
// it would not pass over. Those fields are all board changes stamped on
// the cell (BoardChanges): the masks follow the board's log of stamped changes and look again only at
// the cells it names; a cell made or gone, a map changed or a log that ran past them builds them anew.
// Every question is answered as the cell stands at the moment it is asked.
//
//   for (int idx = masks.Next(CellMasks::kTop, cells, 0); idx < 81; idx = masks.Next(kTop, cells, idx + 1))
class CellMasks {
  public:
    enum Mask : int {
        kTop,  // the top of a fall path (no previous cell)
        kMasks
    };

    // The lowest key from `from` on whose cell of dic answers yes; kKeyCount (81) when none does.
    int Next(Mask mask, const CellDataDic* dic, int from) {
        if (dic != dic_ || seen_ != BoardChanges::Count() || seen_ == 0) Sync(dic);
        if (from < 0) from = 0;
        for (int word = from >> 6; word < 2; ++word) {
            uint64_t w = bits_[static_cast<size_t>(mask)][static_cast<size_t>(word)];
            if (word == from >> 6) w &= ~uint64_t{0} << (from & 63);
            if (w) return word * 64 + std::countr_zero(w);
        }
        return kKeys;
    }
    // How often the masks were built anew (a test's view of the follow-up).
    uint64_t Rebuilds() const { return rebuilds_; }

  private:
    static constexpr int kKeys = 81;
    static constexpr int kSlots = 256;
    static uint8_t Facts(const CellData& cell);
    void Sync(const CellDataDic* dic);
    void Rebuild(const CellDataDic* dic);
    void Set(int key, uint8_t facts);
    int Slot(const uint64_t* stamp) const;

    const CellDataDic* dic_ = nullptr;
    int cellCount_ = -1;
    uint64_t seen_ = 0;   // the board's change count the masks stand at
    uint64_t wide_ = 0;   // and its wide stamp
    uint64_t noted_ = 0;  // and the stamped changes followed so far
    uint64_t rebuilds_ = 0;
    std::array<std::array<uint64_t, 2>, kMasks> bits_{};
    std::array<const CellData*, kKeys> cells_{};
    // Each cell's stamp and its key, open addressing; an empty slot has no stamp.
    std::array<const uint64_t*, kSlots> stamps_{};
    std::array<uint8_t, kSlots> keys_{};
};
