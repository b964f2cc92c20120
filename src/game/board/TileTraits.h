#pragma once
#include <cstdint>
#include <string_view>

#include "game/board/TileType.h"
#include "game/ingame/EffectType.h"

// What a tile kind is, one row per TileType (TileTraits.cpp): the facts the board's predicates read,
// the sprite it is drawn with, the burst played when it breaks and, for a piece of a tile that
// covers several cells, the offset of the group's parent cell. A code outside 0..150 reads as a row
// with no facts, no sprite and no burst.
//
//   if (TileTraits::Of(cell->mFType).Is(TileTraits::kCovers)) ...
class TileTraits {
  public:
    enum Flag : uint32_t {
        kCovers = 1u << 0,      // a front tile covering its cell (IsExistFrontTile)
        kHoldsBlock = 1u << 1,  // covering, yet a block stays under it (prisons, ice, hanging scroll)
        kDirection = 1u << 2,   // a back tile that only steers falls: no block stands on it
        kConveyor = 1u << 3,    // a conveyor belt (back)
        kGeyser = 1u << 4,      // a quarter of a geyser (front)
        kPainting = 1u << 5,    // the start of a painting
        kCrayon = 1u << 6,      // a piece of a crayon box
        kMapExtend = 1u << 7,   // a map-extension cell
        kIceBerg = 1u << 8,     // a quarter of an iceberg or a small iceberg
        kPrison = 1u << 9,      // a prison (front)
        kIceCover = 1u << 10,   // an ice cover (front)
        kBamboo = 1u << 11,     // a bamboo wall (moved to the line layer)
        kWarp = 1u << 12,       // a warp (back)
        kWarpDown = 1u << 13,   // the lower end of a warp
        kInk = 1u << 14,        // ink or an ink drum (front)
    };
    // Which parent field a multi-cell piece fills: the gold bar and crayon box share one.
    enum class Group : uint8_t { None, BigCell, TimeBomb, Geysers };

    const char* name;    // the member's name ("Rocket_Red_Up")
    uint32_t flags;      // Flag bits
    const char* sprite;  // sprite name, "" for none
    EffectType effect;   // burst when it breaks, Max for none
    Group group;         // parent field of a multi-cell piece
    int8_t dx, dy;       // the parent's offset from this cell; (0, 0) on the parent itself

    bool Is(Flag f) const { return (flags & f) != 0; }
    bool IsGroupParent() const { return group != Group::None && dx == 0 && dy == 0; }

    static constexpr int kMaxCode = 150;
    static bool Valid(int code) { return code >= 0 && code <= kMaxCode; }
    static const TileTraits& Of(TileType type) {
        const int code = static_cast<int>(type);
        return Valid(code) ? kRows[code] : kUnknownRow;
    }
    static const TileTraits& Of(int code) { return Of(static_cast<TileType>(code)); }
    static const char* Name(TileType type) { return Of(type).name; }
    // The tile of that member name; false when no member has it.
    static bool FromName(std::string_view name, TileType& out);

  private:
    static const TileTraits kRows[];  // by code, 0..kMaxCode
    static const TileTraits kUnknownRow;
};
