// The predicates of cells and blocks, asked of every kind, against the lists the board's rules are
// written for; and the traits tables they stand on.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/Engine.h"
#include "game/blocks/BlockData.h"
#include "game/blocks/BlockTraits.h"
#include "game/blocks/SBlockTraits.h"
#include "game/board/CellData.h"
#include "game/board/TileTraits.h"
#include "game/core/GameManager.h"

namespace {

// Both ends are included, so Span(14, 23) holds ten codes; with lo above hi the loop never runs
// and the set is empty.
std::set<int> Span(int lo, int hi) {
    std::set<int> s;
    for (int i = lo; i <= hi; ++i) s.insert(i);
    return s;
}
// A union: a code given in two parts is kept once, so overlapping ranges shrink the result instead
// of failing here.
std::set<int> Join(std::initializer_list<std::set<int>> parts) {
    std::set<int> s;
    for (const auto& p : parts) s.insert(p.begin(), p.end());
    return s;
}
// The complement within 0..150, the same range the tile test below walks. The two bounds must move
// together, or the expected set and the collected set can no longer be equal.
std::set<int> AllTilesBut(const std::set<int>& but) {
    std::set<int> s;
    for (int i = 0; i <= 150; ++i)
        if (!but.count(i)) s.insert(i);
    return s;
}

// The 74 front tiles that cover a cell.
const std::set<int> kCovering = Join({Span(14, 23),
                                      {25},
                                      Span(27, 41),
                                      Span(49, 70),
                                      Span(87, 100),
                                      Span(102, 105),
                                      Span(115, 120),
                                      {122, 124}});

// Picks which of the cell's three tile fields receives the code under test.
enum class Layer { Front, Back, Line };

// One row of the tile table. The lambda hides the differing signatures: some predicates take the
// cell, some only its tile code, and isActiveCell wants two more pointers. trueFor must be the
// complete list, because it is compared as a whole set.
struct TileCase {
    const char* predicate;
    Layer layer;  // the layer the tile code is put in; the others stay Normal / None
    std::function<bool(const GameManager&, const CellData&)> ask;
    std::set<int> trueFor;
};

// Members are built in declaration order, so the engine exists before Instance() is asked for the
// manager. Keep eng first. gm is a borrowed pointer that the fixture never deletes.
struct Board : ::testing::Test {
    engine::Engine eng;
    GameManager* gm = GameManager::Instance();
};

// Puts each code from 0 to 150 into one layer of a new cell, collects the codes the predicate
// accepts and compares that set with the row's list. A code wrongly accepted therefore fails just
// as one wrongly refused does.
TEST_F(Board, EveryCellPredicateHoldsForExactlyItsListOfTiles) {
    using G = const GameManager&;
    using C = const CellData&;
    // The front row of IsPossibleBlockInCell takes the 151 - 74 = 77 codes that don't cover, then
    // adds back seven covering ones, 18 to 23 and 122, under which a block can still sit: 84 in
    // all. On the back layer, codes 2 to 7 refuse a block there yet leave isActiveCell true, so
    // the two predicates aren't interchangeable.
    const TileCase cases[] = {
        {"IsExistFrontTile", Layer::Front, [](G g, C c) { return g.IsExistFrontTile(&c); }, kCovering},
        {"IsPossibleBlockInCell (front)", Layer::Front, [](G g, C c) { return g.IsPossibleBlockInCell(&c); },
         Join({AllTilesBut(kCovering), {18, 19, 20, 21, 22, 23, 122}})},
        {"IsPossibleBlockInCell (back)", Layer::Back, [](G g, C c) { return g.IsPossibleBlockInCell(&c); },
         AllTilesBut(Join({{0}, Span(2, 7)}))},
        {"isActiveCell",
         Layer::Front,
         [](G g, C c) { return g.isActiveCell(&c, nullptr, nullptr); },
         {0, 101}},
        {"isActiveCell (back)", Layer::Back, [](G g, C c) { return g.isActiveCell(&c, nullptr, nullptr); },
         Span(1, 150)},
        {"IsBubbleCell", Layer::Front, [](G g, C c) { return g.IsBubbleCell(&c); }, {101}},
        {"IsScrollCell", Layer::Front, [](G g, C c) { return g.IsScrollCell(&c); }, {122}},
        {"IsBindCell", Layer::Front, [](G g, C c) { return g.IsBindCell(&c); }, {18, 19}},
        {"IsBlindCell", Layer::Front, [](G g, C c) { return g.IsBlindCell(&c); }, Span(20, 23)},
        {"IsCrayonTile", Layer::Front, [](G g, C c) { return g.IsCrayonTile(&c); }, Span(58, 66)},
        {"IsExtendCell", Layer::Front, [](G g, C c) { return g.IsExtendCell(&c); }, Span(67, 70)},
        {"IsIceBugCell", Layer::Front, [](G g, C c) { return g.IsIceBugCell(&c); },
         Join({Span(117, 120), {149}})},
        {"IsFureRocket", Layer::Front, [](G g, C c) { return g.IsFureRocket(&c); }, {124}},
        {"IsInk", Layer::Front, [](G g, C c) { return g.IsInk(&c); }, {115, 116}},
        {"IsGeysersCell", Layer::Front, [](G g, C c) { return g.IsGeysersCell(c.mFType); }, Span(102, 105)},
        {"IsConveyerCell", Layer::Back, [](G g, C c) { return g.IsConveyerCell(c.mBType); }, Span(71, 82)},
        {"isPaintingTile", Layer::Front, [](G g, C c) { return g.isPaintingTile(c.mFType); }, Span(42, 45)},
        {"IsDirectionCell", Layer::Back, [](G g, C c) { return g.IsDirectionCell(&c); }, Span(2, 7)},
        {"isWarpDownBTile", Layer::Back, [](G g, C c) { return g.isWarpDownBTile(&c); }, {84, 86}},
        {"IsLineTile", Layer::Line, [](G g, C c) { return g.IsLineTile(&c); }, Span(106, 109)},
    };
    // The ranges add up to 10 + 1 + 15 + 22 + 14 + 4 + 6 + 2 = 74 only while none overlap, since
    // the set drops duplicates. Changing a range means changing this number too.
    EXPECT_EQ(kCovering.size(), 74u);
    for (const auto& tc : cases) {
        std::set<int> got;
        for (int code = 0; code <= 150; ++code) {
            CellData cell;
            // A front case needs a real floor: the back rows of the table show that code 0 there
            // makes IsPossibleBlockInCell and isActiveCell false. A back case overwrites this
            // value below.
            cell.mBType = TileType::Normal;
            const auto tile = static_cast<TileType>(code);
            if (tc.layer == Layer::Front)
                cell.mFType = tile;
            else if (tc.layer == Layer::Back)
                cell.mBType = tile;
            else
                cell.mLtype = tile;
            if (tc.ask(*gm, cell)) got.insert(code);
        }
        EXPECT_EQ(got, tc.trueFor) << tc.predicate;
    }
}

// The null checks need no cell. The rest reuses one cell and changes a single thing at a time, so
// each answer can be put down to that change.
TEST_F(Board, CellPredicatesOnAMissingOrLockedCell) {
    EXPECT_FALSE(gm->IsExistFrontTile(nullptr));
    EXPECT_FALSE(gm->IsPossibleBlockInCell(nullptr));
    EXPECT_FALSE(gm->isActiveCell(nullptr, nullptr, nullptr));
    EXPECT_FALSE(gm->IsInk(nullptr));
    EXPECT_FALSE(gm->isWarpDownBTile(nullptr));
    EXPECT_FALSE(gm->IsLineTile(nullptr));

    CellData cell;
    cell.mBType = TileType::Normal;
    // The baseline: without this true, the two false answers that follow would prove nothing.
    EXPECT_TRUE(gm->isActiveCell(&cell, nullptr, nullptr));
    cell.bDeathWait = true;  // locked after a hit
    EXPECT_FALSE(gm->isActiveCell(&cell, nullptr, nullptr));
    // Unlocked again, or the next expectation would be false because of the lock and not because
    // of the occupant.
    cell.bDeathWait = false;
    BlockData occupant;
    EXPECT_FALSE(gm->isActiveCell(&cell, &occupant, nullptr));
    // New ink counts as ink before it is a tile.
    cell.Ink_Create = true;
    EXPECT_TRUE(gm->IsInk(&cell));
}

// Like TileCase but without a layer. The codes in trueFor mean a BlockType in the first table
// below and an SBlockType in the second.
struct BlockCase {
    const char* predicate;
    std::function<bool(const GameManager&, const BlockData&)> ask;
    std::set<int> trueFor;
};

// Two sweeps: the first varies mType on a new block, the second keeps the block red and varies
// mSType.
TEST_F(Board, EveryBlockPredicateHoldsForExactlyItsListOfKinds) {
    using G = const GameManager&;
    using B = const BlockData&;
    const BlockCase kinds[] = {
        {"IsNormalBlock", [](G g, B b) { return g.IsNormalBlock(&b); }, {1, 7, 13, 19, 25, 31}},
        {"IsDisBlock", [](G g, B b) { return g.IsDisBlock(&b); },
         Join({Span(41, 44), Span(57, 63), {71, 73}})},
        {"isColorDisBlock", [](G g, B b) { return g.isColorDisBlock(&b); }, Span(51, 56)},
        {"IsCastella", [](G g, B b) { return g.IsCastella(&b); }, Span(66, 70)},
    };
    for (const auto& kc : kinds) {
        std::set<int> got;
        // Runs past the kinds on purpose: 74 and above have no kind, and no predicate here may
        // accept them or a negative code.
        for (int code = -3; code <= 76; ++code) {
            BlockData block;
            block.mType = static_cast<BlockType>(code);
            if (kc.ask(*gm, block)) got.insert(code);
        }
        EXPECT_EQ(got, kc.trueFor) << kc.predicate;
    }
    // The last row shows that IsNormalBlock reads both fields: a red block passes with special
    // code 0 and fails with the others tried.
    const BlockCase specials[] = {
        {"IsSBlock", [](G g, B b) { return g.IsSBlock(&b); }, {1, 2, 3, 5, 6}},
        {"IsLineBombBlock", [](G g, B b) { return g.IsLineBombBlock(&b); }, {1, 2, 3}},
        {"IsColorBombBlock", [](G g, B b) { return g.IsColorBombBlock(&b); }, {5}},
        {"IsNormalBlock (red)", [](G g, B b) { return g.IsNormalBlock(&b); }, {0}},
    };
    for (const auto& sc : specials) {
        std::set<int> got;
        for (int code = -1; code <= 8; ++code) {
            BlockData block;
            // Red is a kind IsNormalBlock accepts, so a refusal in this sweep can come only from
            // mSType.
            block.mType = BlockType::RedBlock;
            block.mSType = static_cast<SBlockType>(code);
            if (sc.ask(*gm, block)) got.insert(code);
        }
        EXPECT_EQ(got, sc.trueFor) << sc.predicate;
    }
    // A missing block is an obstacle to IsDisBlock and nothing else.
    EXPECT_TRUE(gm->IsDisBlock(nullptr));
    EXPECT_FALSE(gm->IsNormalBlock(nullptr));
    EXPECT_FALSE(gm->IsSBlock(nullptr));
    EXPECT_FALSE(gm->IsCastella(nullptr));
    EXPECT_FALSE(gm->isColorDisBlock(nullptr));
}

// From 1 to 36 a family is named by its first code, (code - 1) / 6 * 6 + 1 in whole numbers: 18
// gives 17 / 6 = 2, so 13, while 19 starts the next family. Code 0 and those tried from 37 up give
// 0, but the negative ones tried give 1, so a result of 1 doesn't prove a valid kind.
TEST(KindTraits, ColourFamiliesOfEveryKindValue) {
    const struct {
        int code;
        int family;
    } cases[] = {{-7, 1},  {-1, 1},  {0, 0},   {1, 1},   {6, 1},   {7, 7},   {12, 7},
                 {13, 13}, {18, 13}, {19, 19}, {24, 19}, {25, 25}, {30, 25}, {31, 31},
                 {36, 31}, {37, 0},  {48, 0},  {73, 0},  {500, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<int>(GameManager::GetNormalBlockType(static_cast<BlockType>(c.code))), c.family)
            << c.code;
}

// Codes 1 to 36 are six colours of six variants: (code - 1) / 6 picks the colour and (code - 1) %
// 6 the variant. Code 20 gives 3 and 1, hence GreenBlock_V with VLine.
TEST(KindTraits, ColourVariantsStandForTheirSpecialKinds) {
    const SBlockType bySuffix[] = {SBlockType::None, SBlockType::VLine, SBlockType::HLine,
                                   SBlockType::Bomb, SBlockType::Count, SBlockType::None};
    // Parallel to bySuffix. The sixth suffix, _E, has a name of its own but the variant None, so
    // variant alone can't tell it from the plain block.
    const char* suffix[] = {"", "_V", "_H", "_B", "_C", "_E"};
    const char* colours[] = {"RedBlock",   "OrangeBlock", "YellowBlock",
                             "GreenBlock", "BlueBlock",   "PurpleBlock"};
    for (int code = 1; code <= 36; ++code) {
        const auto& t = BlockTraits::Of(code);
        EXPECT_EQ(t.variant, bySuffix[(code - 1) % 6]) << code;
        EXPECT_EQ(std::string(t.name), std::string(colours[(code - 1) / 6]) + suffix[(code - 1) % 6]) << code;
    }
    for (int code : {-1, 0, 37, 48, 73}) EXPECT_EQ(BlockTraits::Of(code).variant, SBlockType::None) << code;
    EXPECT_STREQ(BlockTraits::Of(BlockType::Ink_Can).name, "Ink_Can");
    EXPECT_STREQ(BlockTraits::Of(BlockType::None).name, "None");
    EXPECT_STREQ(BlockTraits::Of(74).name, "");  // outside the kinds: an empty row
    EXPECT_EQ(BlockTraits::Of(-2).flags, 0u);
}

// Checks the name table in both directions: each code's name must lead FromName back to that same
// code.
TEST(KindTraits, TileNamesAreTheMembersAndRocketNamesDecode) {
    std::set<std::string> names;
    for (int code = 0; code <= 150; ++code) {
        const std::string name = TileTraits::Name(static_cast<TileType>(code));
        EXPECT_FALSE(name.empty()) << code;
        // insert reports false for a name already seen. Two codes sharing a name would break the
        // way back, as one name can return only one code.
        EXPECT_TRUE(names.insert(name).second) << "twice: " << name;
        TileType back = TileType::None;
        EXPECT_TRUE(TileTraits::FromName(name, back));
        EXPECT_EQ(static_cast<int>(back), code);
    }
    EXPECT_STREQ(TileTraits::Name(TileType::None), "None");
    EXPECT_STREQ(TileTraits::Name(TileType::GoldBar_UL_9), "GoldBar_UL_9");
    EXPECT_STREQ(TileTraits::Name(TileType::Iron_Slate), "Iron_Slate");
    // 125..148: six colours in this order for each of the four directions.
    const char* colours[] = {"Red", "Green", "Blue", "Purple", "Orange", "Yellow"};
    // The colour order here isn't that of the blocks above, so the two indexes can't be swapped
    // for each other.
    const char* dirs[] = {"Up", "Down", "Left", "Right"};
    // The code is 125 + 6 * d + c: d = 2 and c = 3 give 140, Rocket_Purple_Left, and the last pair
    // gives 148.
    for (int d = 0; d < 4; ++d)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(std::string(TileTraits::Name(static_cast<TileType>(125 + 6 * d + c))),
                      std::string("Rocket_") + colours[c] + "_" + dirs[d]);
    // Starts at a value other than None, so the check after the failed lookup shows that FromName
    // leaves its output alone when it returns false.
    TileType none = TileType::Normal;
    EXPECT_FALSE(TileTraits::FromName("Rocket_Pink_Up", none));
    EXPECT_EQ(none, TileType::Normal);
    // 151 and -1 lie just outside the codes at either end; both yield a row with empty strings
    // instead of a neighbour's data.
    EXPECT_STREQ(TileTraits::Of(151).name, "");
    EXPECT_STREQ(TileTraits::Of(-1).sprite, "");
    EXPECT_EQ(TileTraits::Of(-1).effect, EffectType::Max);
}

}  // namespace
