#pragma once

namespace platform {

// Where the reference space lands in a target of the given size: uniform scale, centred, with bars
// on the long side (letterbox).
struct Letterbox {
    float scale = 1.0f;
    float offsetX = 0.0f, offsetY = 0.0f;
    static Letterbox For(int width, int height);
    // Target pixel to reference pixel and back.
    void ToReference(float px, float py, float& rx, float& ry) const;
    void ToTarget(float rx, float ry, float& px, float& py) const;
};

}  // namespace platform
