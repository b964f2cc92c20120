/*
 * Packs rectangles into one sheet in rows, tallest first, doubling the width while the sheet is
 * higher than wide. Pack sorts pointers, so positions go into the caller's rectangles and their
 * order in the vector stays as it was. On failure it returns false and leaves the reason in
 * error_.
 */
#include "AtlasPacker.h"

#include <algorithm>

int AtlasPacker::Shelve(std::vector<Rect*>& order, int width, int padding) {
    int x = padding, y = padding, rowHeight = 0;
    for (Rect* r : order) {
        // With width 64 and padding 2, a second sprite 30 wide would need 34 + 30 + 2 = 66, so it
        // starts a new row.
        if (x + r->w + padding > width) {
            x = padding;
            y += rowHeight + padding;
            rowHeight = 0;
        }
        r->x = x;
        r->y = y;
        x += r->w + padding;
        rowHeight = std::max(rowHeight, r->h);
    }
    return y + rowHeight + padding;
}

bool AtlasPacker::Pack(std::vector<Rect>& rects, int maxSize, int padding) {
    error_.clear();
    long area = 0;
    int widest = 0;
    std::string widestName;
    for (const auto& r : rects) {
        area += static_cast<long>(r.w + padding) * (r.h + padding);
        if (r.w + 2 * padding > widest) {
            widest = r.w + 2 * padding;
            widestName = r.name;
        }
    }
    if (widest > maxSize) {
        error_ = "sprite " + widestName + " is wider than a sheet of " + std::to_string(maxSize);
        return false;
    }
    // Aim for a roughly square sheet.
    int width = 64;
    while (width < maxSize && (static_cast<long>(width) * width < area || width < widest)) width *= 2;
    // Doubling can overshoot a limit that is not a power of two, such as 1024 for 1000.
    width = std::min(width, maxSize);

    std::vector<Rect*> order;
    for (auto& r : rects) order.push_back(&r);
    std::stable_sort(order.begin(), order.end(), [](const Rect* a, const Rect* b) {
        if (a->h != b->h) return a->h > b->h;
        return a->name < b->name;
    });
    int height = Shelve(order, width, padding);
    while (height > width && width < maxSize) {
        width = std::min(width * 2, maxSize);
        // Every pass overwrites the positions of the one before.
        height = Shelve(order, width, padding);
    }
    width_ = width;
    height_ = height;
    if (height > maxSize) {
        error_ = "the sprites need a sheet " + std::to_string(height) + " high, more than " +
                 std::to_string(maxSize);
        return false;
    }
    return true;
}
