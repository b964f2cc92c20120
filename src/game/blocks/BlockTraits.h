#pragma once
#include <cstdint>

#include "game/blocks/BlockType.h"
#include "game/blocks/SBlockType.h"
#include "game/ingame/EffectType.h"

// What a block kind is, one row per BlockType (BlockTraits.cpp): the facts the board's predicates
// read, the special kind a colour variant stands for, its names and the burst played when it breaks.
// A kind outside -1..73 reads as a row with no facts, no names and no burst.
//
//   if (BlockTraits::Of(block->mType).Is(BlockTraits::kDisBlock)) ...
class BlockTraits {
  public:
    enum Flag : uint32_t {
        kColour = 1u << 0,         // one of the six plain colours
        kDisBlock = 1u << 1,       // an obstacle that takes hits (IsDisBlock)
        kColorDisBlock = 1u << 2,  // a one-hit coloured obstacle
        kCastella = 1u << 3,       // a castella level over a block
        kArtifact = 1u << 4,       // one of the two artifacts brought down to an exit
    };

    const char* name;         // the member's name ("RedBlock_V")
    uint32_t flags;           // Flag bits
    SBlockType variant;       // the special kind a colour variant (1..36) stands for
    const char* colourWord;   // "Red".."Purple" for the six plain colours, "" otherwise
    const char* fixedSprite;  // the sprite of a kind drawn by a fixed name, "" otherwise
    const char* colourName;   // the colour name of the mission icons, "" otherwise
    EffectType effect;        // burst when it breaks, Max for none

    bool Is(Flag f) const { return (flags & f) != 0; }

    static constexpr int kMinCode = -1;
    static constexpr int kMaxCode = 73;
    static bool Valid(int code) { return code >= kMinCode && code <= kMaxCode; }
    static const BlockTraits& Of(BlockType type) {
        const int code = static_cast<int>(type);
        return Valid(code) ? kRows[code - kMinCode] : kUnknownRow;
    }
    static const BlockTraits& Of(int code) { return Of(static_cast<BlockType>(code)); }

    // The colour family of any kind value: 1..6 and every value below 0 give RedBlock, 7..12
    // OrangeBlock, ..., 31..36 PurpleBlock; 0 and everything from 37 up give Random (0).
    static BlockType NormalType(int code);

  private:
    static const BlockTraits kRows[];  // by code, kMinCode..kMaxCode
    static const BlockTraits kUnknownRow;
};
