#pragma once
#include <vector>

#include "engine/Ref.h"

// A cyclic pool of scene objects' components (blocks, explosion pieces, effects): Get hands out the
// next one in turn, whatever its state; the pool's users look at the state. The objects belong to the
// scene tree under their pool's parent object; the pool only refers to them, and one that is gone
// reads as null.
//
//   RingBuffer<BlockData> pool;
//   pool.Add(block);
//   BlockData* next = pool.Get();   // the first Get on a fresh pool of two or more gives entry 1
template <class T>
class RingBuffer {
  public:
    std::vector<engine::Ref<T>> mDataList;
    // The position of the last object handed out.
    int miIndex = 0;

    void Add(T* Data) { mDataList.emplace_back(Data); }
    // Advances miIndex, wrapping to 0 past the last position, and answers the object there; null on
    // an empty pool (miIndex unchanged).
    T* Get() {
        if (mDataList.empty()) return nullptr;
        if (++miIndex >= static_cast<int>(mDataList.size())) miIndex = 0;
        return mDataList[static_cast<size_t>(miIndex)].Get();
    }
    int GetCount() const { return static_cast<int>(mDataList.size()); }
    // Empties the pool; miIndex stays where it was.
    void Clear() { mDataList.clear(); }
};
