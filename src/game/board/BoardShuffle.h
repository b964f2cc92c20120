#pragma once
#include <utility>
#include <vector>

#include "engine/Random.h"

namespace boardshuffle {

// Shuffles in place from the end: element i (count - 1 down to 1) swaps with one at a random index in
// [0, i], drawn from the shared generator. The ink spread and the ice growth draw in this order.
template <class T>
void FromEnd(std::vector<T>& items) {
    for (int i = static_cast<int>(items.size()) - 1; i >= 1; --i) {
        const int j = engine::Random::Range(0, i + 1);
        std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(j)]);
    }
}

}  // namespace boardshuffle
