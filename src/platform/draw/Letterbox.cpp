/*
 * Converts between reference pixels and target pixels with one scale and two offsets.
 */
#include "platform/draw/Letterbox.h"

#include <algorithm>

#include "platform/draw/DrawList.h"

namespace platform {

Letterbox Letterbox::For(int width, int height) {
    Letterbox lb;
    // An empty target keeps scale 1, so ToReference does not divide by zero.
    if (width <= 0 || height <= 0) return lb;
    // A 1440x1280 target gives min(2, 1) = 1 and side bars of 360 pixels.
    lb.scale = std::min(width / kReferenceWidth, height / kReferenceHeight);
    lb.offsetX = (width - kReferenceWidth * lb.scale) * 0.5f;
    lb.offsetY = (height - kReferenceHeight * lb.scale) * 0.5f;
    return lb;
}

void Letterbox::ToReference(float px, float py, float& rx, float& ry) const {
    rx = (px - offsetX) / scale;
    ry = (py - offsetY) / scale;
}

void Letterbox::ToTarget(float rx, float ry, float& px, float& py) const {
    px = rx * scale + offsetX;
    py = ry * scale + offsetY;
}

}  // namespace platform
