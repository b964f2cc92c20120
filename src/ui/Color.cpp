/*
 * Converts hex text into float colours, and float colours into the byte colours of the draw list.
 */
#include "ui/Color.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
uint8_t ToByte(float v) {
    // The clamp comes first because added or scaled colours can leave 0..1. A value of 0.5 gives
    // 127.5, which rounds to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        const int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "80" gives 8 * 16 + 0 = 128, about 0.502. With six digits c[3] keeps its 1, fully
        // opaque.
        c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{c[0], c[1], c[2], c[3]};
}

platform::DrawColor Color::ToDraw(float alpha) const {
    return {ToByte(r), ToByte(g), ToByte(b), ToByte(a * alpha)};
}

}  // namespace engine::ui
