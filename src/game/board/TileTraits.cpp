/*
 * Holds the fixed properties of each tile code in one table and finds a code by its name. A row's
 * index is its code, so rows must stay in code order and the trailing numbers only help the
 * reader. Flags combine by OR: PrisonLv1 covers the cell, holds its block and belongs to the
 * prison family at once. For tiles larger than one cell, the parent offset leads from a part to
 * the group's upper-left cell, with y growing downwards: a GoldBar_DR at (5, 3) has offset (-1,
 * -1) and so its parent at (4, 2).
 */
#include "game/board/TileTraits.h"

#include <cstddef>

namespace {
using T = TileTraits;
using Group = TileTraits::Group;
// Short names for the table below (read only in its constant initializer, which clang counts as no use).
[[maybe_unused]] constexpr uint32_t kCovers = T::kCovers, kHoldsBlock = T::kHoldsBlock,
                                    kDirection = T::kDirection, kConveyor = T::kConveyor,
                                    kGeyser = T::kGeyser, kPainting = T::kPainting, kCrayon = T::kCrayon,
                                    kMapExtend = T::kMapExtend, kIceBerg = T::kIceBerg, kPrison = T::kPrison,
                                    kIceCover = T::kIceCover, kBamboo = T::kBamboo, kWarp = T::kWarp,
                                    kWarpDown = T::kWarpDown, kInk = T::kInk;

}  // namespace

// name, flags, sprite, burst, parent group, parent offset (dx, dy); the comment is the code.
// clang-format off
const TileTraits TileTraits::kRows[TileTraits::kMaxCode + 1] = {
    {"None", 0, "", EffectType::Max, Group::None, 0, 0},  // 0
    {"Normal", 0, "", EffectType::Max, Group::None, 0, 0},  // 1
    {"Dir_L2R", kDirection, "", EffectType::Max, Group::None, 0, 0},  // 2
    {"Dir_U2D", kDirection, "", EffectType::Max, Group::None, 0, 0},  // 3
    {"Dir_L2U", kDirection, "", EffectType::Max, Group::None, 0, 0},  // 4
    {"Dir_L2D", kDirection, "", EffectType::Max, Group::None, 0, 0},  // 5
    {"Dir_R2U", kDirection, "", EffectType::Max, Group::None, 0, 0},  // 6
    {"Dir_R2D", kDirection, "", EffectType::Max, Group::None, 0, 0},  // 7
    {"Goal", 0, "", EffectType::Max, Group::None, 0, 0},  // 8
    {"JewelTile", 0, "JewelTile", EffectType::Max, Group::None, 0, 0},  // 9
    {"Rock01", 0, "", EffectType::Max, Group::None, 0, 0},  // 10
    {"BSlateLv1", 0, "BSlateLv1", EffectType::BSlateLv1, Group::None, 0, 0},  // 11
    {"BSlateLv2", 0, "BSlateLv2", EffectType::BSlateLv2, Group::None, 0, 0},  // 12
    {"BSlateLv3", 0, "BSlateLv3", EffectType::Max, Group::None, 0, 0},  // 13
    {"FSlateLv1", kCovers, "FSlateLv1", EffectType::FSlate, Group::None, 0, 0},  // 14
    {"FSlateLv2", kCovers, "FSlateLv2", EffectType::FSlate, Group::None, 0, 0},  // 15
    {"FSlateLv3", kCovers, "FSlateLv2", EffectType::Max, Group::None, 0, 0},  // 16
    {"FSlateLv4", kCovers, "FSlateLv2", EffectType::Max, Group::None, 0, 0},  // 17
    {"PrisonLv1", kCovers | kHoldsBlock | kPrison, "PrisonLv1", EffectType::Prison, Group::None, 0, 0},  // 18
    {"PrisonLv2", kCovers | kHoldsBlock | kPrison, "PrisonLv2", EffectType::Prison, Group::None, 0, 0},  // 19
    {"BlindLv1", kCovers | kHoldsBlock | kIceCover, "IceLv1", EffectType::Ice, Group::None, 0, 0},  // 20
    {"BlindLv2", kCovers | kHoldsBlock | kIceCover, "IceLv2", EffectType::Ice, Group::None, 0, 0},  // 21
    {"BlindLv3", kCovers | kHoldsBlock | kIceCover, "IceLv3", EffectType::Ice, Group::None, 0, 0},  // 22
    {"BlindLv4", kCovers | kHoldsBlock | kIceCover, "IceLv2", EffectType::Ice, Group::None, 0, 0},  // 23
    {"Multi01", 0, "Multi01", EffectType::Max, Group::None, 0, 0},  // 24
    {"Web", kCovers, "Multi02", EffectType::Max, Group::None, 0, 0},  // 25
    {"Empty", 0, "", EffectType::Max, Group::None, 0, 0},  // 26
    {"FSlate_Red", kCovers, "FSlate_Red", EffectType::FSlate_Red, Group::None, 0, 0},  // 27
    {"FSlate_Orange", kCovers, "FSlate_Orange", EffectType::FSlate_Orange, Group::None, 0, 0},  // 28
    {"FSlate_Yellow", kCovers, "FSlate_Yellow", EffectType::FSlate_Yellow, Group::None, 0, 0},  // 29
    {"FSlate_Green", kCovers, "FSlate_Green", EffectType::FSlate_Green, Group::None, 0, 0},  // 30
    {"FSlate_Blue", kCovers, "FSlate_Blue", EffectType::FSlate_Blue, Group::None, 0, 0},  // 31
    {"FSlate_Purple", kCovers, "FSlate_Purple", EffectType::FSlate_Purple, Group::None, 0, 0},  // 32
    {"Bag", kCovers, "Bag_Close", EffectType::CoinShot, Group::None, 0, 0},  // 33
    {"Torch_Off", kCovers, "Torch_Off", EffectType::TorchP, Group::None, 0, 0},  // 34
    {"Torch_On", kCovers, "Torch_On", EffectType::Max, Group::None, 0, 0},  // 35
    {"Cave_Close", kCovers, "Cave_Close", EffectType::Max, Group::None, 0, 0},  // 36
    {"Cave_Open", kCovers, "Cave_Open", EffectType::Max, Group::None, 0, 0},  // 37
    {"GoldBar_UL", kCovers, "GoldBar_Box", EffectType::GoldBarShot, Group::BigCell, 0, 0},  // 38
    {"GoldBar_UR", kCovers, "GoldBar_Box", EffectType::GoldBarShot, Group::BigCell, -1, 0},  // 39
    {"GoldBar_DL", kCovers, "GoldBar_Box", EffectType::GoldBarShot, Group::BigCell, 0, -1},  // 40
    {"GoldBar_DR", kCovers, "GoldBar_Box", EffectType::GoldBarShot, Group::BigCell, -1, -1},  // 41
    {"Painting_1x2", kPainting, "", EffectType::Max, Group::None, 0, 0},  // 42
    {"Painting_2x1", kPainting, "", EffectType::Max, Group::None, 0, 0},  // 43
    {"Painting_2x2", kPainting, "", EffectType::Max, Group::None, 0, 0},  // 44
    {"Painting_3x3", kPainting, "", EffectType::Max, Group::None, 0, 0},  // 45
    {"Painting_Child", 0, "", EffectType::Max, Group::None, 0, 0},  // 46
    {"JewelDust_Lv1", 0, "JewelDust_B", EffectType::Max, Group::None, 0, 0},  // 47
    {"JewelDust_Lv2", 0, "JewelDust_A", EffectType::Max, Group::None, 0, 0},  // 48
    {"GoldBar_UL_9", kCovers, "GoldBar_Box", EffectType::GoldBarShot, Group::BigCell, 0, 0},  // 49
    {"FSlate_Red_Lv2", kCovers, "FSlate_Red_Lv2", EffectType::FSlate_Red, Group::None, 0, 0},  // 50
    {"FSlate_Orange_Lv2", kCovers, "FSlate_Orange_Lv2", EffectType::FSlate_Orange, Group::None, 0, 0},  // 51
    {"FSlate_Yellow_Lv2", kCovers, "FSlate_Yellow_Lv2", EffectType::FSlate_Yellow, Group::None, 0, 0},  // 52
    {"FSlate_Green_Lv2", kCovers, "FSlate_Green_Lv2", EffectType::FSlate_Green, Group::None, 0, 0},  // 53
    {"FSlate_Blue_Lv2", kCovers, "FSlate_Blue_Lv2", EffectType::FSlate_Blue, Group::None, 0, 0},  // 54
    {"FSlate_Purple_Lv2", kCovers, "FSlate_Purple_Lv2", EffectType::FSlate_Purple, Group::None, 0, 0},  // 55
    {"IronBox_Lv1", kCovers, "Box_Iron_A", EffectType::IronBox, Group::None, 0, 0},  // 56
    {"IronBox_Lv2", kCovers, "Box_Iron_B", EffectType::IronBox, Group::None, 0, 0},  // 57
    {"Crayon_UL_5", kCovers | kCrayon, "Crayon_Tile", EffectType::Max, Group::BigCell, 0, 0},  // 58
    {"Crayon_UR", kCovers | kCrayon, "Crayon_Tile", EffectType::Max, Group::BigCell, -1, 0},  // 59
    {"Crayon_DL", kCovers | kCrayon, "Crayon_Tile", EffectType::Max, Group::BigCell, 0, -1},  // 60
    {"Crayon_DR", kCovers | kCrayon, "Crayon_Tile", EffectType::Max, Group::BigCell, -1, -1},  // 61
    {"Crayon_UL_R", kCovers | kCrayon, "Crayon_Tile", EffectType::Max, Group::BigCell, 0, 0},  // 62
    {"Crayon_UL_Y", kCovers | kCrayon, "Crayon_Tile", EffectType::Max, Group::BigCell, 0, 0},  // 63
    {"Crayon_UL_G", kCovers | kCrayon, "Crayon_Tile", EffectType::Max, Group::BigCell, 0, 0},  // 64
    {"Crayon_UL_B", kCovers | kCrayon, "Crayon_Tile", EffectType::Max, Group::BigCell, 0, 0},  // 65
    {"Crayon_UL_P", kCovers | kCrayon, "Crayon_Tile", EffectType::Max, Group::BigCell, 0, 0},  // 66
    {"MapExtend_Up", kCovers | kMapExtend, "", EffectType::Max, Group::None, 0, 0},  // 67
    {"MapExtend_Down", kCovers | kMapExtend, "", EffectType::Max, Group::None, 0, 0},  // 68
    {"MapExtend_Left", kCovers | kMapExtend, "", EffectType::Max, Group::None, 0, 0},  // 69
    {"MapExtend_Right", kCovers | kMapExtend, "", EffectType::Max, Group::None, 0, 0},  // 70
    {"Conveyor_Up", kConveyor, "rail_straight", EffectType::Max, Group::None, 0, 0},  // 71
    {"Conveyor_Down", kConveyor, "rail_straight", EffectType::Max, Group::None, 0, 0},  // 72
    {"Conveyor_Left", kConveyor, "rail_straight", EffectType::Max, Group::None, 0, 0},  // 73
    {"Conveyor_Right", kConveyor, "rail_straight", EffectType::Max, Group::None, 0, 0},  // 74
    {"Conveyor_RightUp", kConveyor, "rail_corner", EffectType::Max, Group::None, 0, 0},  // 75
    {"Conveyor_RightDown", kConveyor, "rail_corner", EffectType::Max, Group::None, 0, 0},  // 76
    {"Conveyor_LeftUp", kConveyor, "rail_corner", EffectType::Max, Group::None, 0, 0},  // 77
    {"Conveyor_LeftDown", kConveyor, "rail_corner", EffectType::Max, Group::None, 0, 0},  // 78
    {"Conveyor_UpRight", kConveyor, "rail_corner", EffectType::Max, Group::None, 0, 0},  // 79
    {"Conveyor_UpLeft", kConveyor, "rail_corner", EffectType::Max, Group::None, 0, 0},  // 80
    {"Conveyor_DownRight", kConveyor, "rail_corner", EffectType::Max, Group::None, 0, 0},  // 81
    {"Conveyor_DownLeft", kConveyor, "rail_corner", EffectType::Max, Group::None, 0, 0},  // 82
    {"Warp_Up_A", kWarp, "", EffectType::Max, Group::None, 0, 0},  // 83
    {"Warp_Down_A", kWarp | kWarpDown, "", EffectType::Max, Group::None, 0, 0},  // 84
    {"Warp_Up_B", kWarp, "", EffectType::Max, Group::None, 0, 0},  // 85
    {"Warp_Down_B", kWarp | kWarpDown, "", EffectType::Max, Group::None, 0, 0},  // 86
    {"Torch_Empty", kCovers, "Torch_On", EffectType::Max, Group::None, 0, 0},  // 87
    {"TimeBoom_UL", kCovers, "", EffectType::Max, Group::TimeBomb, 0, 0},  // 88
    {"TimeBoom_UR", kCovers, "", EffectType::Max, Group::TimeBomb, -1, 0},  // 89
    {"TimeBoom_DL", kCovers, "", EffectType::Max, Group::TimeBomb, 0, -1},  // 90
    {"TimeBoom_DR", kCovers, "", EffectType::Max, Group::TimeBomb, -1, -1},  // 91
    {"TimeBoom_UL9", kCovers, "", EffectType::Max, Group::TimeBomb, 0, 0},  // 92
    {"TimeBoom_UC9", kCovers, "", EffectType::Max, Group::TimeBomb, -1, 0},  // 93
    {"TimeBoom_UR9", kCovers, "", EffectType::Max, Group::TimeBomb, -2, 0},  // 94
    {"TimeBoom_DL9", kCovers, "", EffectType::Max, Group::TimeBomb, 0, -2},  // 95
    {"TimeBoom_DC9", kCovers, "", EffectType::Max, Group::TimeBomb, -1, -2},  // 96
    {"TimeBoom_DR9", kCovers, "", EffectType::Max, Group::TimeBomb, -2, -2},  // 97
    {"TimeBoom_CL9", kCovers, "", EffectType::Max, Group::TimeBomb, 0, -1},  // 98
    {"TimeBoom_CC9", kCovers, "", EffectType::Max, Group::TimeBomb, -1, -1},  // 99
    {"TimeBoom_CR9", kCovers, "", EffectType::Max, Group::TimeBomb, -2, -1},  // 100
    {"Bubble", 0, "", EffectType::BubbleShot, Group::None, 0, 0},  // 101
    {"Geysers_UL", kCovers | kGeyser, "", EffectType::Max, Group::Geysers, 0, 0},  // 102
    {"Geysers_UR", kCovers | kGeyser, "", EffectType::Max, Group::Geysers, -1, 0},  // 103
    {"Geysers_DL", kCovers | kGeyser, "", EffectType::Max, Group::Geysers, 0, -1},  // 104
    {"Geysers_DR", kCovers | kGeyser, "", EffectType::Max, Group::Geysers, -1, -1},  // 105
    {"Bamboo_U", kBamboo, "Bamboo", EffectType::Max, Group::None, 0, 0},  // 106
    {"Bamboo_D", kBamboo, "Bamboo", EffectType::Max, Group::None, 0, 0},  // 107
    {"Bamboo_R", kBamboo, "Bamboo", EffectType::Max, Group::None, 0, 0},  // 108
    {"Bamboo_L", kBamboo, "Bamboo", EffectType::Max, Group::None, 0, 0},  // 109
    {"Castella_Lv1", 0, "", EffectType::Max, Group::None, 0, 0},  // 110
    {"Castella_Lv2", 0, "", EffectType::Max, Group::None, 0, 0},  // 111
    {"Castella_Lv3", 0, "", EffectType::Max, Group::None, 0, 0},  // 112
    {"Castella_Lv4", 0, "", EffectType::Max, Group::None, 0, 0},  // 113
    {"Castella_Lv5", 0, "", EffectType::Max, Group::None, 0, 0},  // 114
    {"Ink", kCovers | kInk, "", EffectType::InkShot, Group::None, 0, 0},  // 115
    {"InkDrum", kCovers | kInk, "", EffectType::Max, Group::None, 0, 0},  // 116
    {"Ice_Breg_UL", kCovers | kIceBerg, "", EffectType::Max, Group::None, 0, 0},  // 117
    {"Ice_Breg_UR", kCovers | kIceBerg, "", EffectType::Max, Group::None, 0, 0},  // 118
    {"Ice_Breg_DL", kCovers | kIceBerg, "", EffectType::Max, Group::None, 0, 0},  // 119
    {"Ice_Breg_DR", kCovers | kIceBerg, "", EffectType::Max, Group::None, 0, 0},  // 120
    {"HangingScroll_Start", 0, "", EffectType::Max, Group::None, 0, 0},  // 121
    {"HangingScroll", kCovers | kHoldsBlock, "", EffectType::Max, Group::None, 0, 0},  // 122
    {"HangingScroll_End", 0, "", EffectType::Max, Group::None, 0, 0},  // 123
    {"Rocket", kCovers, "", EffectType::RocketPang, Group::None, 0, 0},  // 124
    {"Rocket_Red_Up", 0, "", EffectType::Max, Group::None, 0, 0},  // 125
    {"Rocket_Green_Up", 0, "", EffectType::Max, Group::None, 0, 0},  // 126
    {"Rocket_Blue_Up", 0, "", EffectType::Max, Group::None, 0, 0},  // 127
    {"Rocket_Purple_Up", 0, "", EffectType::Max, Group::None, 0, 0},  // 128
    {"Rocket_Orange_Up", 0, "", EffectType::Max, Group::None, 0, 0},  // 129
    {"Rocket_Yellow_Up", 0, "", EffectType::Max, Group::None, 0, 0},  // 130
    {"Rocket_Red_Down", 0, "", EffectType::Max, Group::None, 0, 0},  // 131
    {"Rocket_Green_Down", 0, "", EffectType::Max, Group::None, 0, 0},  // 132
    {"Rocket_Blue_Down", 0, "", EffectType::Max, Group::None, 0, 0},  // 133
    {"Rocket_Purple_Down", 0, "", EffectType::Max, Group::None, 0, 0},  // 134
    {"Rocket_Orange_Down", 0, "", EffectType::Max, Group::None, 0, 0},  // 135
    {"Rocket_Yellow_Down", 0, "", EffectType::Max, Group::None, 0, 0},  // 136
    {"Rocket_Red_Left", 0, "", EffectType::Max, Group::None, 0, 0},  // 137
    {"Rocket_Green_Left", 0, "", EffectType::Max, Group::None, 0, 0},  // 138
    {"Rocket_Blue_Left", 0, "", EffectType::Max, Group::None, 0, 0},  // 139
    {"Rocket_Purple_Left", 0, "", EffectType::Max, Group::None, 0, 0},  // 140
    {"Rocket_Orange_Left", 0, "", EffectType::Max, Group::None, 0, 0},  // 141
    {"Rocket_Yellow_Left", 0, "", EffectType::Max, Group::None, 0, 0},  // 142
    {"Rocket_Red_Right", 0, "", EffectType::Max, Group::None, 0, 0},  // 143
    {"Rocket_Green_Right", 0, "", EffectType::Max, Group::None, 0, 0},  // 144
    {"Rocket_Blue_Right", 0, "", EffectType::Max, Group::None, 0, 0},  // 145
    {"Rocket_Purple_Right", 0, "", EffectType::Max, Group::None, 0, 0},  // 146
    {"Rocket_Orange_Right", 0, "", EffectType::Max, Group::None, 0, 0},  // 147
    {"Rocket_Yellow_Right", 0, "", EffectType::Max, Group::None, 0, 0},  // 148
    {"Small_Ice_Brag", kIceBerg, "", EffectType::Max, Group::None, 0, 0},  // 149
    {"Iron_Slate", 0, "Iron_Slate", EffectType::BSlateLv1, Group::None, 0, 0},  // 150
};
// clang-format on

const TileTraits TileTraits::kUnknownRow = {"", 0, "", EffectType::Max, Group::None, 0, 0};

// Finds the code of a tile name by walking kRows from code 0 upwards and comparing each row's
// name. On a match it writes the row's index to `out` and answers true; on a miss it answers false
// and leaves `out` as the caller had it. The result has to be tested, because an `out` that reads
// None proves nothing: "None" is itself a name in the table and is found with true and code 0.
bool TileTraits::FromName(std::string_view name, TileType& out) {
    // The bound is inclusive because the table has kMaxCode + 1 rows; with `<` the last one,
    // Iron_Slate at code 150, could never be found. A tile added at the end needs kMaxCode raised
    // with it, as the array's size and this loop both follow that constant. kUnknownRow lies
    // outside the array, so the search does not visit it.
    for (std::size_t i = 0; i <= static_cast<std::size_t>(kMaxCode); ++i) {
        // The whole name must match, including case and spelling: "Ice_Breg_UL" gives 117, while
        // "ice_breg_ul" is not found. Renaming a row therefore makes lookups by its old name fail.
        // Sprite names are not searched and often differ from the tile's name: the tile with
        // sprite "IceLv1" is found as "BlindLv1", code 20. Nor could a sprite identify a tile,
        // since BlindLv2 and BlindLv4 both show "IceLv2" and Torch_On and Torch_Empty both show
        // "Torch_On".
        if (name == kRows[i].name) {
            // The position is the only source of the code, as a row has no field for it:
            // "Warp_Down_A" is found at index 84 and becomes code 84. A row inserted before it
            // would turn the answer into 85 and shift every later tile too, so new tiles belong at
            // the end. The cast stays within the table's codes because the loop stops at kMaxCode.
            out = static_cast<TileType>(i);
            // The first match wins, so a second row with the same name could not be reached by
            // name. The names in the table are all different, and the order of the rows affects
            // only the cost: "None" takes one comparison, "Iron_Slate" 151.
            return true;
        }
    }
    // Reached after all 151 rows have been compared. A sprite name that is no tile name ends here
    // too, such as "Multi02", which belongs to the tile called "Web", or "Bamboo", whose four
    // tiles are named Bamboo_U, Bamboo_D, Bamboo_R and Bamboo_L. No fallback code is chosen; that
    // is left to the caller.
    return false;
}
