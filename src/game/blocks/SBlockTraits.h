#pragma once
#include <cstdint>

#include "game/blocks/SBlockType.h"
#include "game/ingame/EffectType.h"

// What a special kind is, one row per SBlockType (SBlockTraits.cpp). A value outside 0..6 reads as a
// row with no facts and no burst.
class SBlockTraits {
  public:
    enum Flag : uint32_t {
        kSpecial = 1u << 0,    // counts as a special block (IsSBlock): all but None and Count
        kLineBomb = 1u << 1,   // a line or a bomb (IsLineBombBlock)
        kColorBomb = 1u << 2,  // the colour bomb
    };

    const char* name;
    uint32_t flags;
    const char* spriteSuffix;  // appended to the colour word of the block's sprite, "" for none
    EffectType effect;         // burst of the special, Max for none

    bool Is(Flag f) const { return (flags & f) != 0; }

    static constexpr int kMaxCode = 6;
    static const SBlockTraits& Of(SBlockType type);
};
