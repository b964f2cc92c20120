// The sprite, colour and effect names of every block, special and tile kind, and the artifact
// picture counters.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/Engine.h"
#include "game/core/GameManager.h"

namespace {

// These tests pin down the GameManager lookups that turn numeric block, special and tile codes
// into sprite names, colour names and burst effects. Most of them build a map of the codes that
// should give a result, then sweep a whole range of codes and expect an empty string or E::Max for
// every code left out of the map. The colour list below supplies the names, and its order matters
// because a colour's index is used to work out its codes. The artifact lookups differ from the
// rest: they depend on counters held by the manager, so the number and order of calls affect the
// answers.
const char* const kColours[] = {"Red", "Orange", "Yellow", "Green", "Blue", "Purple"};

// Members are initialised in declaration order, so the engine exists before Instance() is called.
// GoogleTest builds a new fixture for each test, which gives each one its own engine.
struct Names : ::testing::Test {
    engine::Engine eng;
    GameManager* gm = GameManager::Instance();
};

TEST_F(Names, BlockSpritesOfEveryKindWithoutASpecial) {
    std::map<int, std::string> expected = {
        {38, "Compass"},      {41, "DisBlock"},      {42, "DisBlock_Lv2"},  {43, "DisBlock_Lv3"},
        {44, "DisBlock_Lv4"}, {57, "Marble_On"},     {58, "Marble_On"},     {59, "Marble_Off"},
        {60, "Marble_Off"},   {61, "Letter_Lock"},   {62, "Letter_Unlock"}, {63, "BarrelLv1"},
        {71, "MoveBox"},      {73, "ink_bottle_01"},
    };
    // Plain colours sit six codes apart, while the coloured DisBlock kinds are consecutive. With c
    // = 2, code 13 is "Yellow" and code 53 is "DisBlock_Yellow".
    for (int c = 0; c < 6; ++c) {
        expected[1 + 6 * c] = kColours[c];
        expected[51 + c] = std::string("DisBlock_") + kColours[c];
    }
    // The sweep starts below zero and runs past the last listed code, 73, so out-of-range values
    // are checked too. A code in this range that gains a sprite fails here until it is added to
    // the map.
    for (int code = -3; code <= 80; ++code) {
        if (code == 39 || code == 40) continue;  // the artifacts count their pictures, below
        const auto it = expected.find(code);
        EXPECT_EQ(gm->GetBlockSpriteNameByType(static_cast<BlockType>(code), SBlockType::None),
                  it == expected.end() ? "" : it->second)
            << code;
    }
}

TEST_F(Names, SpecialKindsMarkTheColourAndTheColourBombIsOneSpriteForAll) {
    // A name is the colour word followed by the special's mark, and either part may be missing.
    // ColorBomb replaces both, even for type 99, but DisBLv01 still keeps its own sprite. Specials
    // without a mark, such as Count, Empty or the value 9, leave the colour word alone.
    const struct {
        BlockType type;
        SBlockType special;
        const char* name;
    } cases[] = {
        {BlockType::RedBlock, SBlockType::VLine, "RedVertical"},
        {BlockType::OrangeBlock, SBlockType::HLine, "OrangeHorizontal"},
        {BlockType::YellowBlock, SBlockType::Bomb, "YellowFrame"},
        {BlockType::PurpleBlock, SBlockType::VLine, "PurpleVertical"},
        {BlockType::RedBlock, SBlockType::Count, "Red"},
        {BlockType::RedBlock, SBlockType::Empty, "Red"},
        {BlockType::RedBlock, SBlockType::ColorBomb, "ColorBomb"},
        {BlockType::Bomb01, SBlockType::ColorBomb, "ColorBomb"},
        {BlockType::Random, SBlockType::ColorBomb, "ColorBomb"},
        {BlockType::Empty, SBlockType::ColorBomb, "ColorBomb"},
        {static_cast<BlockType>(99), SBlockType::ColorBomb, "ColorBomb"},
        {BlockType::Bomb01, SBlockType::None, ""},
        // Only the base colours have a colour word; a variant's code draws the mark alone.
        {BlockType::RedBlock_V, SBlockType::VLine, "Vertical"},
        {BlockType::GreenBlock_B, SBlockType::None, ""},
        // Kinds with their own sprite keep it whatever the special kind.
        {BlockType::DisBLv01, SBlockType::ColorBomb, "DisBlock"},
        {BlockType::Compass, SBlockType::VLine, "Compass"},
        {BlockType::BlueBlock, static_cast<SBlockType>(9), "Blue"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gm->GetBlockSpriteNameByType(c.type, c.special), c.name)
            << static_cast<int>(c.type) << "/" << static_cast<int>(c.special);
}

TEST_F(Names, EachArtifactTakesTheNextOfItsPicturesAndTheCountersKeepRunning) {
    // Each list runs past the six pictures of its artifact, so the wrap back to the first is
    // covered. The second starts at 07 after eight calls for the first, which shows that the two
    // counters are separate.
    std::vector<std::string> a, b;
    for (int i = 0; i < 8; ++i)
        a.push_back(gm->GetBlockSpriteNameByType(BlockType::Artifact, SBlockType::None));
    for (int i = 0; i < 7; ++i)
        b.push_back(gm->GetBlockSpriteNameByType(BlockType::Artifact_B, SBlockType::VLine));
    EXPECT_EQ(a, (std::vector<std::string>{"Daruma_01", "Daruma_02", "Daruma_03", "Daruma_04", "Daruma_05",
                                           "Daruma_06", "Daruma_01", "Daruma_02"}));
    EXPECT_EQ(b, (std::vector<std::string>{"Daruma_07", "Daruma_08", "Daruma_09", "Daruma_10", "Daruma_11",
                                           "Daruma_12", "Daruma_07"}));
    // A counter holds the number of the next picture, not the last one given: after Daruma_02 the
    // first stands at 3, and after Daruma_07 the second stands at 8.
    EXPECT_EQ(gm->DarumaSpriteNameA, 3);
    EXPECT_EQ(gm->DarumaSpriteNameB, 8);
}

TEST_F(Names, TileSpritesOfEveryTile) {
    // Several codes may share one picture, and the numbering is not always regular: 15 to 17 are
    // all "FSlateLv2", and 23 goes back to "IceLv2" after 22 gives "IceLv3".
    std::map<int, std::string> expected = {
        {9, "JewelTile"},   {11, "BSlateLv1"},   {12, "BSlateLv2"},   {13, "BSlateLv3"},   {14, "FSlateLv1"},
        {15, "FSlateLv2"},  {16, "FSlateLv2"},   {17, "FSlateLv2"},   {18, "PrisonLv1"},   {19, "PrisonLv2"},
        {20, "IceLv1"},     {21, "IceLv2"},      {22, "IceLv3"},      {23, "IceLv2"},      {24, "Multi01"},
        {25, "Multi02"},    {33, "Bag_Close"},   {34, "Torch_Off"},   {35, "Torch_On"},    {87, "Torch_On"},
        {36, "Cave_Close"}, {37, "Cave_Open"},   {47, "JewelDust_B"}, {48, "JewelDust_A"}, {56, "Box_Iron_A"},
        {57, "Box_Iron_B"}, {150, "Iron_Slate"},
    };
    // Each colour has two codes 23 apart, one per level: with c = 4, 31 is "FSlate_Blue" and 54 is
    // "FSlate_Blue_Lv2".
    for (int c = 0; c < 6; ++c) {
        expected[27 + c] = std::string("FSlate_") + kColours[c];
        expected[50 + c] = std::string("FSlate_") + kColours[c] + "_Lv2";
    }
    for (int t : {38, 39, 40, 41, 49}) expected[t] = "GoldBar_Box";
    for (int t = 58; t <= 66; ++t) expected[t] = "Crayon_Tile";
    for (int t = 71; t <= 74; ++t) expected[t] = "rail_straight";
    for (int t = 75; t <= 82; ++t) expected[t] = "rail_corner";
    for (int t = 106; t <= 109; ++t) expected[t] = "Bamboo";
    for (int code = -2; code <= 153; ++code) {
        const auto it = expected.find(code);
        EXPECT_EQ(GameManager::GetTileSpriteNameByType(static_cast<TileType>(code)),
                  it == expected.end() ? "" : it->second)
            << code;
    }
}

// Only the twelve coloured codes have a name here. Code 41 has the sprite "DisBlock" but an empty
// colour name.
TEST_F(Names, ColourNamesOfEveryKind) {
    std::map<int, std::string> expected;
    for (int c = 0; c < 6; ++c) {
        expected[1 + 6 * c] = kColours[c];
        expected[51 + c] = std::string("DisBlock_") + kColours[c];
    }
    for (int code = -3; code <= 80; ++code) {
        const auto it = expected.find(code);
        EXPECT_EQ(GameManager::GetBlockNameByType(static_cast<BlockType>(code)),
                  it == expected.end() ? "" : it->second)
            << code;
    }
}

// The three lookups are overloads chosen by the enum type of the argument, so the casts decide
// which one is tested. The number 11 gives E::Max as a block but E::BSlateLv1 as a tile.
TEST_F(Names, BurstsOfEveryBlockSpecialAndTileKind) {
    using E = EffectType;
    std::map<int, E> blocks = {{41, E::Pot_White},  {61, E::LetterP}, {62, E::LetterP},
                               {63, E::BubbleShot}, {71, E::MoveBox}, {73, E::InkShot}};
    for (int c = 0; c < 6; ++c) {
        // Adding c to the first effect relies on the six colour effects being consecutive and in
        // the same order as the block codes. Reordering the enum would break these expectations.
        blocks[1 + 6 * c] = static_cast<E>(static_cast<int>(E::RedBlock) + c);
        blocks[51 + c] = static_cast<E>(static_cast<int>(E::Pot_Red) + c);
    }
    for (int t = 66; t <= 70; ++t) blocks[t] = E::Castella_Distory;
    for (int code = -3; code <= 80; ++code) {
        const auto it = blocks.find(code);
        EXPECT_EQ(GameManager::GetEffectTypeByBlockType(static_cast<BlockType>(code)),
                  it == blocks.end() ? E::Max : it->second)
            << "block " << code;
    }

    // The position in this array is the special's code, so 5 gives E::ColorBomb, while 0, 4 and 6
    // have no burst.
    const E specials[] = {E::Max, E::VLine, E::HLine, E::Bomb, E::Max, E::ColorBomb, E::Max};
    for (int code = 0; code <= 6; ++code)
        EXPECT_EQ(GameManager::GetEffectTypeByBlockType(static_cast<SBlockType>(code)), specials[code])
            << code;
    // Code 7 lies beyond the array, so it is checked separately instead of being indexed.
    EXPECT_EQ(GameManager::GetEffectTypeByBlockType(static_cast<SBlockType>(7)), E::Max);

    // Having a sprite does not imply having a burst: tile 13 has a picture but is expected to give
    // E::Max.
    std::map<int, E> tiles = {
        {11, E::BSlateLv1}, {150, E::BSlateLv1},  {12, E::BSlateLv2}, {14, E::FSlate},     {15, E::FSlate},
        {18, E::Prison},    {19, E::Prison},      {33, E::CoinShot},  {34, E::TorchP},     {56, E::IronBox},
        {57, E::IronBox},   {101, E::BubbleShot}, {115, E::InkShot},  {124, E::RocketPang}};
    for (int t = 20; t <= 23; ++t) tiles[t] = E::Ice;
    for (int c = 0; c < 6; ++c) {
        // Both levels of a coloured slate share one effect, so tiles 29 and 52 each expect
        // FSlate_Red + 2.
        tiles[27 + c] = static_cast<E>(static_cast<int>(E::FSlate_Red) + c);
        tiles[50 + c] = static_cast<E>(static_cast<int>(E::FSlate_Red) + c);
    }
    for (int t : {38, 39, 40, 41, 49}) tiles[t] = E::GoldBarShot;
    for (int code = -2; code <= 153; ++code) {
        const auto it = tiles.find(code);
        EXPECT_EQ(GameManager::GetEffectTypeByBlockType(static_cast<TileType>(code)),
                  it == tiles.end() ? E::Max : it->second)
            << "tile " << code;
    }
}

}  // namespace
