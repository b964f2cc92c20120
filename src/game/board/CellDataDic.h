#pragma once
#include <array>

class CellData;

// The cells of one map by cell index (0..80), in key order. A key holds at most one cell: the first
// one added stays.
class CellDataDic {
  public:
    static constexpr int kKeyCount = 81;

    // The cell under that key, null when the key is free or outside 0..80.
    CellData* Get(int key) const {
        return key >= 0 && key < kKeyCount ? mCells[static_cast<size_t>(key)] : nullptr;
    }
    bool ContainsKey(int key) const { return Get(key) != nullptr; }
    // false (nothing changes) when the key is taken, outside 0..80 or the cell is null.
    bool Add(int key, CellData* cell) {
        if (!cell || key < 0 || key >= kKeyCount || mCells[static_cast<size_t>(key)]) return false;
        mCells[static_cast<size_t>(key)] = cell;
        ++mCount;
        return true;
    }
    // Drops the key that holds this cell; false when none does.
    bool Remove(const CellData* cell) {
        for (auto& c : mCells) {
            if (c && c == cell) {
                c = nullptr;
                --mCount;
                return true;
            }
        }
        return false;
    }
    int Count() const { return mCount; }
    // f(key, cell) for every cell, in key order.
    template <class F>
    void ForEach(F&& f) const {
        for (int k = 0; k < kKeyCount; ++k)
            if (CellData* c = mCells[static_cast<size_t>(k)]) f(k, c);
    }

  private:
    std::array<CellData*, kKeyCount> mCells{};
    int mCount = 0;
};
