/*
 * Holds the fact table behind BlockTraits and folds colour variants back to their plain colour.
 * Of() finds a row by position alone, code minus kMinCode, so -1 reads the first row and 73 the
 * last; the names and trailing comments play no part in the lookup. Rows must therefore stay in
 * BlockType order, and a new kind needs its row and kMaxCode changed together: too many rows fail
 * to compile, while too few leave zeroed rows at the end whose string pointers are null rather
 * than "". Variant rows carry no colour or burst, which NormalType reaches through the plain
 * block's row.
 */
#include "game/blocks/BlockTraits.h"

#include <cstddef>

namespace {
// Short names for the table below (read only in its constant initializer, which clang counts as no use).
[[maybe_unused]] constexpr uint32_t kColour = BlockTraits::kColour, kDisBlock = BlockTraits::kDisBlock,
                                    kColorDisBlock = BlockTraits::kColorDisBlock,
                                    kCastella = BlockTraits::kCastella, kArtifact = BlockTraits::kArtifact;

}  // namespace

// name, flags, variant's special kind, colour word, fixed sprite, colour name, burst; the comment is
// the code.
// clang-format off
const BlockTraits BlockTraits::kRows[BlockTraits::kMaxCode - BlockTraits::kMinCode + 1] = {
    {"None", 0, SBlockType::None, "", "", "", EffectType::Max},  // -1
    {"Random", 0, SBlockType::None, "", "", "", EffectType::Max},  // 0
    {"RedBlock", kColour, SBlockType::None, "Red", "", "Red", EffectType::RedBlock},  // 1
    {"RedBlock_V", 0, SBlockType::VLine, "", "", "", EffectType::Max},  // 2
    {"RedBlock_H", 0, SBlockType::HLine, "", "", "", EffectType::Max},  // 3
    {"RedBlock_B", 0, SBlockType::Bomb, "", "", "", EffectType::Max},  // 4
    {"RedBlock_C", 0, SBlockType::Count, "", "", "", EffectType::Max},  // 5
    {"RedBlock_E", 0, SBlockType::None, "", "", "", EffectType::Max},  // 6
    {"OrangeBlock", kColour, SBlockType::None, "Orange", "", "Orange", EffectType::OrangeBlock},  // 7
    {"OrangeBlock_V", 0, SBlockType::VLine, "", "", "", EffectType::Max},  // 8
    {"OrangeBlock_H", 0, SBlockType::HLine, "", "", "", EffectType::Max},  // 9
    {"OrangeBlock_B", 0, SBlockType::Bomb, "", "", "", EffectType::Max},  // 10
    {"OrangeBlock_C", 0, SBlockType::Count, "", "", "", EffectType::Max},  // 11
    {"OrangeBlock_E", 0, SBlockType::None, "", "", "", EffectType::Max},  // 12
    {"YellowBlock", kColour, SBlockType::None, "Yellow", "", "Yellow", EffectType::YellowBlock},  // 13
    {"YellowBlock_V", 0, SBlockType::VLine, "", "", "", EffectType::Max},  // 14
    {"YellowBlock_H", 0, SBlockType::HLine, "", "", "", EffectType::Max},  // 15
    {"YellowBlock_B", 0, SBlockType::Bomb, "", "", "", EffectType::Max},  // 16
    {"YellowBlock_C", 0, SBlockType::Count, "", "", "", EffectType::Max},  // 17
    {"YellowBlock_E", 0, SBlockType::None, "", "", "", EffectType::Max},  // 18
    {"GreenBlock", kColour, SBlockType::None, "Green", "", "Green", EffectType::GreenBlock},  // 19
    {"GreenBlock_V", 0, SBlockType::VLine, "", "", "", EffectType::Max},  // 20
    {"GreenBlock_H", 0, SBlockType::HLine, "", "", "", EffectType::Max},  // 21
    {"GreenBlock_B", 0, SBlockType::Bomb, "", "", "", EffectType::Max},  // 22
    {"GreenBlock_C", 0, SBlockType::Count, "", "", "", EffectType::Max},  // 23
    {"GreenBlock_E", 0, SBlockType::None, "", "", "", EffectType::Max},  // 24
    {"BlueBlock", kColour, SBlockType::None, "Blue", "", "Blue", EffectType::BlueBlock},  // 25
    {"BlueBlock_V", 0, SBlockType::VLine, "", "", "", EffectType::Max},  // 26
    {"BlueBlock_H", 0, SBlockType::HLine, "", "", "", EffectType::Max},  // 27
    {"BlueBlock_B", 0, SBlockType::Bomb, "", "", "", EffectType::Max},  // 28
    {"BlueBlock_C", 0, SBlockType::Count, "", "", "", EffectType::Max},  // 29
    {"BlueBlock_E", 0, SBlockType::None, "", "", "", EffectType::Max},  // 30
    {"PurpleBlock", kColour, SBlockType::None, "Purple", "", "Purple", EffectType::PurpleBlock},  // 31
    {"PurpleBlock_V", 0, SBlockType::VLine, "", "", "", EffectType::Max},  // 32
    {"PurpleBlock_H", 0, SBlockType::HLine, "", "", "", EffectType::Max},  // 33
    {"PurpleBlock_B", 0, SBlockType::Bomb, "", "", "", EffectType::Max},  // 34
    {"PurpleBlock_C", 0, SBlockType::Count, "", "", "", EffectType::Max},  // 35
    {"PurpleBlock_E", 0, SBlockType::None, "", "", "", EffectType::Max},  // 36
    {"Bomb01", 0, SBlockType::None, "", "", "", EffectType::Max},  // 37
    {"Compass", 0, SBlockType::None, "", "Compass", "", EffectType::Max},  // 38
    {"Artifact", kArtifact, SBlockType::None, "", "", "", EffectType::Max},  // 39
    {"Artifact_B", kArtifact, SBlockType::None, "", "", "", EffectType::Max},  // 40
    {"DisBLv01", kDisBlock, SBlockType::None, "", "DisBlock", "", EffectType::Pot_White},  // 41
    {"DisBLv02", kDisBlock, SBlockType::None, "", "DisBlock_Lv2", "", EffectType::Max},  // 42
    {"DisBLv03", kDisBlock, SBlockType::None, "", "DisBlock_Lv3", "", EffectType::Max},  // 43
    {"DisBLv04", kDisBlock, SBlockType::None, "", "DisBlock_Lv4", "", EffectType::Max},  // 44
    {"AllBomb", 0, SBlockType::None, "", "", "", EffectType::Max},  // 45
    {"AllVLine", 0, SBlockType::None, "", "", "", EffectType::Max},  // 46
    {"AllHLine", 0, SBlockType::None, "", "", "", EffectType::Max},  // 47
    {"ColorBomb", 0, SBlockType::None, "", "", "", EffectType::Max},  // 48
    {"Max", 0, SBlockType::None, "", "", "", EffectType::Max},  // 49
    {"Empty", 0, SBlockType::None, "", "", "", EffectType::Max},  // 50
    {"DisColor_Red", kColorDisBlock, SBlockType::None, "", "DisBlock_Red", "DisBlock_Red", EffectType::Pot_Red},  // 51
    {"DisColor_Orange", kColorDisBlock, SBlockType::None, "", "DisBlock_Orange", "DisBlock_Orange", EffectType::Pot_Orange},  // 52
    {"DisColor_Yellow", kColorDisBlock, SBlockType::None, "", "DisBlock_Yellow", "DisBlock_Yellow", EffectType::Pot_Yellow},  // 53
    {"DisColor_Green", kColorDisBlock, SBlockType::None, "", "DisBlock_Green", "DisBlock_Green", EffectType::Pot_Green},  // 54
    {"DisColor_Blue", kColorDisBlock, SBlockType::None, "", "DisBlock_Blue", "DisBlock_Blue", EffectType::Pot_Blue},  // 55
    {"DisColor_Purple", kColorDisBlock, SBlockType::None, "", "DisBlock_Purple", "DisBlock_Purple", EffectType::Pot_Purple},  // 56
    {"MarbleLv1_On", kDisBlock, SBlockType::None, "", "Marble_On", "", EffectType::Max},  // 57
    {"MarbleLv2_On", kDisBlock, SBlockType::None, "", "Marble_On", "", EffectType::Max},  // 58
    {"MarbleLv1_Off", kDisBlock, SBlockType::None, "", "Marble_Off", "", EffectType::Max},  // 59
    {"MarbleLv2_Off", kDisBlock, SBlockType::None, "", "Marble_Off", "", EffectType::Max},  // 60
    {"Letter_Lock", kDisBlock, SBlockType::None, "", "Letter_Lock", "", EffectType::LetterP},  // 61
    {"Letter_Unlock", kDisBlock, SBlockType::None, "", "Letter_Unlock", "", EffectType::LetterP},  // 62
    {"Bubble_CancerLv1", kDisBlock, SBlockType::None, "", "BarrelLv1", "", EffectType::BubbleShot},  // 63
    {"Bubble_CancerLv2", 0, SBlockType::None, "", "", "", EffectType::Max},  // 64
    {"Bubble_CancerLv3", 0, SBlockType::None, "", "", "", EffectType::Max},  // 65
    {"Castella_Lv1", kCastella, SBlockType::None, "", "", "", EffectType::Castella_Distory},  // 66
    {"Castella_Lv2", kCastella, SBlockType::None, "", "", "", EffectType::Castella_Distory},  // 67
    {"Castella_Lv3", kCastella, SBlockType::None, "", "", "", EffectType::Castella_Distory},  // 68
    {"Castella_Lv4", kCastella, SBlockType::None, "", "", "", EffectType::Castella_Distory},  // 69
    {"Castella_Lv5", kCastella, SBlockType::None, "", "", "", EffectType::Castella_Distory},  // 70
    {"MoveBox", kDisBlock, SBlockType::None, "", "MoveBox", "", EffectType::MoveBox},  // 71
    {"Sugar", 0, SBlockType::None, "", "", "", EffectType::Max},  // 72
    {"Ink_Can", kDisBlock, SBlockType::None, "", "ink_bottle_01", "", EffectType::InkShot},  // 73
};
// clang-format on

const BlockTraits BlockTraits::kUnknownRow = {"", 0, SBlockType::None, "", "", "", EffectType::Max};

// Works by arithmetic on the code and never reads kRows, so it relies on the layout of the enum:
// six colour families laid end to end from 1, each six codes long with the plain block first.
// Inserting a kind among 1..36 or giving a family a seventh member would break it without a
// compile error. The result is a plain colour or Random, so a caller can pass it to Of() for facts
// a variant's row lacks: 9 (OrangeBlock_H) gives 7, whose row has the colour word "Orange".
BlockType BlockTraits::NormalType(int code) {
    // Zero has to be caught before the next test, which would take it for red. The upper bound is
    // where the families end: 37 would otherwise come out of the formula as 1 + 6 * 6 = 37, which
    // is Bomb01 and no colour. Coloured obstacles fall here too, so 51 (DisColor_Red) gives Random
    // and not RedBlock; their colour is read from the row's colourName.
    if (code == 0 || code >= 37) return BlockType::Random;
    // Negative codes join the red family here, -1 (None) included, so a caller that must tell "no
    // block" from red has to test for it first. The formula below can't take them all: -5 would
    // give 1 + 6 * (-6 / 6) = -5, which is not a kind.
    if (code < 7) return BlockType::RedBlock;
    // Only 7..36 get here. Taking 1 off lines the families up on multiples of six, the integer
    // division drops the place within the family, and the rest turns the family number back into
    // its first code. For 12 (OrangeBlock_E) 11 / 6 is 1, giving 7; for 13 it is 12 / 6 = 2,
    // giving 13; for 36 it is 35 / 6 = 5, giving 31.
    return static_cast<BlockType>(1 + 6 * ((code - 1) / 6));
}
