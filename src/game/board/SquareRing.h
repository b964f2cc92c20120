#pragma once
#include <utility>
#include <vector>

// The 8r cells of square ring r (max(|dx|, |dy|) == r) around a centre, as offsets, in the order the
// ring blasts (a time bomb, two colour bombs) hit them: ring 1 the left column, the right column, then
// up and down; rings 2 and 3 the left column, then each inner column's top before its bottom, then the
// right column; from ring 4 the left column, the top row, the bottom row, the right column.
inline std::vector<std::pair<int, int>> SquareRing(int r) {
    if (r == 1) return {{-1, -1}, {-1, 0}, {-1, 1}, {1, -1}, {1, 0}, {1, 1}, {0, -1}, {0, 1}};
    std::vector<std::pair<int, int>> out;
    if (r < 1) return out;
    for (int dy = -r; dy <= r; ++dy) out.emplace_back(-r, dy);
    if (r <= 3) {
        for (int dx = -r + 1; dx < r; ++dx) {
            out.emplace_back(dx, -r);
            out.emplace_back(dx, r);
        }
    } else {
        for (int dx = -r + 1; dx < r; ++dx) out.emplace_back(dx, -r);
        for (int dx = -r + 1; dx < r; ++dx) out.emplace_back(dx, r);
    }
    for (int dy = -r; dy <= r; ++dy) out.emplace_back(r, dy);
    return out;
}
