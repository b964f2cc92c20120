#include "AtlasPacker.h"

#include <algorithm>

bool AtlasPacker::Pack(std::vector<Rect>& rects, int maxWidth, int padding) {
    long area = 0;
    int widest = 0;
    for (const auto& r : rects) {
        area += static_cast<long>(r.w + padding) * (r.h + padding);
        widest = std::max(widest, r.w + 2 * padding);
    }
    if (widest > maxWidth) return false;
    // Aim for a roughly square sheet.
    int width = 64;
    while (width < maxWidth && (static_cast<long>(width) * width < area || width < widest)) width *= 2;
    width = std::min(width, maxWidth);

    std::vector<Rect*> order;
    for (auto& r : rects) order.push_back(&r);
    std::stable_sort(order.begin(), order.end(), [](const Rect* a, const Rect* b) {
        if (a->h != b->h) return a->h > b->h;
        return a->name < b->name;
    });
    int x = padding, y = padding, rowHeight = 0;
    for (Rect* r : order) {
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
    width_ = width;
    height_ = y + rowHeight + padding;
    return true;
}
