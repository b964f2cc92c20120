/*
 * Answers what a special kind is by using its enum number as an index into one constant table. The
 * rows must therefore stand in the order of SBlockType's values, and a new kind needs both its row
 * and a larger kMaxCode.
 */
#include "game/blocks/SBlockTraits.h"

#include <array>
#include <cstddef>

namespace {
constexpr uint32_t kSpecial = SBlockTraits::kSpecial, kLineBomb = SBlockTraits::kLineBomb,
                   kColorBomb = SBlockTraits::kColorBomb;

// name, flags, sprite suffix, burst; the colour bomb's sprite is "ColorBomb" whatever the colour.
// clang-format off
const std::array<SBlockTraits, SBlockTraits::kMaxCode + 1> kSpecials = {{
    {"None", 0, "", EffectType::Max},
    {"VLine", kSpecial | kLineBomb, "Vertical", EffectType::VLine},
    {"HLine", kSpecial | kLineBomb, "Horizontal", EffectType::HLine},
    {"Bomb", kSpecial | kLineBomb, "Frame", EffectType::Bomb},
    {"Count", 0, "", EffectType::Max},
    {"ColorBomb", kSpecial | kColorBomb, "", EffectType::ColorBomb},
    {"Empty", kSpecial, "", EffectType::Max},
}};
// clang-format on

const SBlockTraits kUnknown = {"", 0, "", EffectType::Max};
}  // namespace

// ColorBomb, 5, gets the sixth row, while -1 or 7 gets kUnknown, so callers need no range check.
const SBlockTraits& SBlockTraits::Of(SBlockType type) {
    const int code = static_cast<int>(type);
    return code >= 0 && code <= kMaxCode ? kSpecials[static_cast<std::size_t>(code)] : kUnknown;
}
