// Ink and ice: the ink border pieces for each neighbourhood, the cells ink may spread onto, one spread per
// counted move unless ink was touched, new ink made real, and the ice an iceberg grows after a move that
// broke no ice.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "HitLog.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "game/blocks/BlockData.h"
#include "game/board/CellData.h"
#include "game/core/GameManager.h"

namespace {

using T = TileType;
using B = BlockType;
using XY = std::pair<int, int>;
using P = CellData::InkPiece;

struct InkIce : HitFixture {
    void Setup(const std::string& picture, BoardFixture::Mode mode = BoardFixture::Mode::Headless) {
        Build(picture, mode);
        log->Clear();
    }
    // Every cell's front tile, in index order.
    std::vector<T> Fronts() const {
        std::vector<T> out;
        for (int idx = 0; idx < 81; ++idx) out.push_back(board.Cell(0, idx)->mFType);
        return out;
    }
    // The cells whose front tile differs between two snapshots.
    static std::vector<std::pair<int, std::pair<T, T>>> Changes(const std::vector<T>& a,
                                                                const std::vector<T>& b) {
        std::vector<std::pair<int, std::pair<T, T>>> out;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) out.push_back({static_cast<int>(i), {a[i], b[i]}});
        return out;
    }
    // The cells whose front tile is ice of any level, with the level.
    std::vector<std::pair<XY, T>> Ice() const {
        std::vector<std::pair<XY, T>> out;
        for (int idx = 0; idx < 81; ++idx) {
            const CellData* c = board.Cell(0, idx);
            if (gm->IsBlindCell(c)) out.push_back({{c->miX, c->miY}, c->mFType});
        }
        return out;
    }
};

// --- Borders ---------------------------------------------------------------------------------------------

TEST(InkBorders, EachPieceShowsWhereInkMeetsNonInk) {
    constexpr uint16_t kCentres =
        P::kInkTopCenter | P::kInkBottomCenter | P::kInkLeftCenter | P::kInkRightCenter;
    constexpr uint16_t kOuter = P::kInkTopLeft | P::kInkTopRight | P::kInkBottomLeft | P::kInkBottomRight;
    struct Case {
        const char* what;
        bool u, d, l, r, ul, ur, dl, dr;
        uint16_t shown;
    };
    const Case cases[] = {
        {"alone", false, false, false, false, false, false, false, false, kCentres | kOuter},
        {"inside a full 3x3", true, true, true, true, true, true, true, true, 0},
        {"left and up, up-left missing", true, false, true, false, false, false, false, false,
         P::kInkBottomCenter | P::kInkRightCenter | P::kInkBottomRight | P::kInkLeftTop},
        {"left and up with the diagonal", true, false, true, false, true, false, false, false,
         P::kInkBottomCenter | P::kInkRightCenter | P::kInkBottomRight},
        {"right and down, down-right missing", false, true, false, true, false, false, false, false,
         P::kInkTopCenter | P::kInkLeftCenter | P::kInkTopLeft | P::kInkRightBottom},
        {"left only", false, false, true, false, false, false, false, false,
         P::kInkTopCenter | P::kInkBottomCenter | P::kInkRightCenter | P::kInkTopRight | P::kInkBottomRight},
        {"a row's middle", false, false, true, true, false, false, false, false,
         P::kInkTopCenter | P::kInkBottomCenter},
        {"a cross's middle", true, true, true, true, false, false, false, false,
         P::kInkLeftTop | P::kInkLeftBottom | P::kInkRightTop | P::kInkRightBottom},
        {"diagonals alone count for nothing", false, false, false, false, true, true, true, true,
         kCentres | kOuter},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellData::InkBorderPieces({c.u, c.d, c.l, c.r, c.ul, c.ur, c.dl, c.dr}), c.shown) << c.what;
}

TEST_F(InkIce, TheBoardsInkCellsDrawTheirBordersFromTheirNeighbours) {
    // An L of ink with a drum: (3, 3), (4, 3) and the drum at (3, 4); new ink at (5, 5).
    Setup(LayerPicture("front", {{3, 3, Code(T::Ink)}, {4, 3, Code(T::Ink)}, {3, 4, Code(T::InkDrum)}}),
          BoardFixture::Mode::Templates);
    EXPECT_EQ(gm->PestInkTotal, 3);
    CellData* corner = At(3, 3);
    EXPECT_TRUE(corner->Right);
    EXPECT_TRUE(corner->Down);
    EXPECT_FALSE(corner->Up);
    EXPECT_FALSE(corner->Down_Right);
    const auto shown = [](const CellData* c) {
        std::vector<std::string> out;
        const std::pair<engine::GameObject*, const char*> pieces[] = {
            {c->Ink_Top_Center, "TC"},    {c->Ink_Top_Left, "TL"},    {c->Ink_Top_Right, "TR"},
            {c->Ink_Bottom_Center, "BC"}, {c->Ink_Bottom_Left, "BL"}, {c->Ink_Bottom_Right, "BR"},
            {c->Ink_Left_Center, "LC"},   {c->Ink_Left_Top, "LT"},    {c->Ink_Left_Bottom, "LB"},
            {c->Ink_Right_Center, "RC"},  {c->Ink_Right_Top, "RT"},   {c->Ink_Right_Bottom, "RB"}};
        for (const auto& [o, name] : pieces)
            if (o && o->ActiveSelf()) out.push_back(name);
        return out;
    };
    EXPECT_EQ(shown(corner), (std::vector<std::string>{"TC", "TL", "LC", "RB"}));
    EXPECT_EQ(shown(At(4, 3)), (std::vector<std::string>{"TC", "TR", "BC", "BR", "RC"}));
    EXPECT_EQ(shown(At(3, 4)), (std::vector<std::string>{"BC", "BL", "BR", "LC", "RC"}));

    // New ink counts as ink at once; clearing ink redraws its neighbours.
    At(5, 3)->InkSetting(true);
    EXPECT_TRUE(At(5, 3)->Ink_Create);
    EXPECT_TRUE(At(5, 3)->Ink->ActiveSelf());
    gm->InkImgSetting();
    EXPECT_EQ(shown(At(4, 3)), (std::vector<std::string>{"TC", "BC"}));
    At(4, 3)->FrontDeath(false, B::None, false);
    EXPECT_EQ(At(4, 3)->mFType, T::None);
    EXPECT_FALSE(At(4, 3)->Ink->ActiveSelf());
    EXPECT_EQ(shown(corner), (std::vector<std::string>{"TC", "TL", "TR", "LC", "RC"}));
    EXPECT_EQ(shown(At(5, 3)), (std::vector<std::string>{"TC", "TL", "TR", "BC", "BL", "BR", "LC", "RC"}));
}

// --- Where ink spreads -----------------------------------------------------------------------------------

TEST_F(InkIce, InkSpreadsOnlyOntoAnUncoveredBlockThatMaySwap) {
    // Ink at (4, 4); its four sides get what a case gives them (block code, front code).
    struct Side {
        const char* block;
        const char* front;
        bool takes;
    };
    struct Case {
        const char* what;
        Side up, down, left, right;
    };
    const Side plain{"R", ".", true}, line{"2", ".", true}, bomb{"4", ".", true}, count{"5", ".", true},
        colourBomb{"K", ".", true}, blocker{"41", ".", false}, colourBlocker{"51", ".", false},
        castellaKind{"66", ".", false}, inkCan{"73", ".", false}, compass{"38", ".", false},
        empty{"_", ".", false}, iced{"R", "20", false}, caged{"R", "18", false}, bubble{"R", "101", false},
        ink{"R", "115", false}, slate{"R", "14", false};
    const Case cases[] = {
        {"plain blocks all round", plain, plain, plain, plain},
        {"specials like plain blocks", line, bomb, count, colourBomb},
        {"blockers and other kinds never", blocker, colourBlocker, castellaKind, inkCan},
        {"covers and empty cells never", iced, caged, bubble, empty},
        {"one plain block among ink, slate and a compass", ink, slate, compass, plain},
        {"nothing at all", empty, ink, compass, slate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const XY sides[] = {{4, 3}, {4, 5}, {3, 4}, {5, 4}};
        const Side* given[] = {&c.up, &c.down, &c.left, &c.right};
        std::vector<CodeAt> blocks, front = {{4, 4, Code(T::Ink)}};
        std::set<XY> takers;
        for (int i = 0; i < 4; ++i) {
            blocks.push_back({sides[i].first, sides[i].second, given[i]->block});
            front.push_back({sides[i].first, sides[i].second, given[i]->front});
            if (given[i]->takes) takers.insert(sides[i]);
        }
        BoardFixture b;
        b.AddMap(LayerPicture("blocks", blocks) + LayerPicture("front", front));
        b.Build();
        CellData* source = b.Cell(0, 4, 4);
        std::set<XY> chosen;
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            engine::Random::InitState(seed);
            if (CellData* target = source->SpreadCell()) chosen.insert({target->miX, target->miY});
        }
        EXPECT_EQ(chosen, takers);
    }
}

// --- The spread after a move -----------------------------------------------------------------------------

TEST_F(InkIce, OneInkCellSpreadsOntoABlockAfterAMoveInWhichNoInkWasTouched) {
    Setup(BoardFixture::NoMatchBlocks() +
          LayerPicture("front", {{0, 0, Code(T::Ink)}, {8, 8, Code(T::Ink)}}));
    engine::GameObject* drop = engine::GameObject::Create("InkSpread");
    gm->InkSpread = drop;
    drop->SetActive(false);
    engine::Random::InitState(3);
    gm->MaxSortInt = static_cast<int>(gm->InkCell.size());
    gm->InkSort();
    ASSERT_EQ(gm->InkCell.size(), 3u);
    CellData* target = gm->InkCell.back();
    EXPECT_EQ(target->mFType, T::Ink);
    EXPECT_EQ(board.Block(0, target->miX, target->miY), nullptr);
    EXPECT_TRUE((target->miX <= 1 && target->miY <= 1) || (target->miX >= 7 && target->miY >= 7));
    EXPECT_EQ(gm->PestInkTotal, 3);
    EXPECT_EQ(log->TakeSounds(), (HitLog::Sounds{{"Effect_Ink_Spread", 1}}));
    EXPECT_TRUE(drop->ActiveSelf());
    RunSeconds(0.35);
    EXPECT_FALSE(drop->ActiveSelf());
    EXPECT_FLOAT_EQ(drop->WorldPosition().x, target->WorldPos().x);
    EXPECT_EQ(gm->mStageTimers.ActiveCount(), 0);

    // A move that clears ink spreads nothing; the next one spreads again.
    At(0, 0)->FrontDeath(false, B::None, false);
    ASSERT_TRUE(gm->Ink_DrumNearPang);
    const size_t before = gm->InkCell.size();
    gm->MaxSortInt = static_cast<int>(before);
    gm->InkSort();
    EXPECT_EQ(gm->InkCell.size(), before);
    EXPECT_FALSE(gm->Ink_DrumNearPang);
    EXPECT_EQ(gm->PestInkTotal, static_cast<int>(before));
    gm->InkSort();
    EXPECT_EQ(gm->InkCell.size(), before + 1);
}

TEST_F(InkIce, AHitOnADrumOrInkClearedSinceTheLastSpreadStopsTheNextSpread) {
    Setup(BoardFixture::NoMatchBlocks() +
          LayerPicture("front", {{4, 4, Code(T::InkDrum)}, {0, 0, Code(T::Ink)}}));
    // A drum takes the hit and stays.
    At(4, 4)->FrontDeath(true, B::None, false);
    EXPECT_EQ(At(4, 4)->mFType, T::InkDrum);
    EXPECT_TRUE(gm->Ink_DrumNearPang);
    gm->InkSort();
    EXPECT_EQ(gm->InkCell.size(), 2u);
    // Ink that went some other way than a hit: fewer ink cells than after the last spread.
    std::erase(gm->InkCell, At(0, 0));
    At(0, 0)->mFType = T::None;
    gm->InkSort();
    EXPECT_EQ(gm->InkCell.size(), 1u);
    EXPECT_EQ(gm->PestInkTotal, 1);
    gm->InkSort();
    EXPECT_EQ(gm->InkCell.size(), 2u);  // the drum spreads
}

TEST_F(InkIce, ASourceWithoutATargetIsRetriedOnAFreshShuffleWithinTheBudget) {
    // A walled-in drum at (0, 0) and an ink cell at (8, 8) with one plain block beside it.
    std::vector<CodeAt> blocks;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) blocks.push_back({x, y, "41"});  // blockers everywhere
    blocks.push_back({8, 7, "R"});
    Setup(LayerPicture("blocks", blocks) +
          LayerPicture("front", {{0, 0, Code(T::InkDrum)}, {8, 8, Code(T::Ink)}}));
    int firstTry = 0, retried = 0, exhausted = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        CellData* target = At(8, 7);
        target->mFType = T::None;
        std::erase(gm->InkCell, target);
        gm->PestInkTotal = 2;
        if (!board.Block(0, 8, 7)) {
            auto* o = engine::GameObject::Create("Block_8x7", board.BlockList());
            gm->AddBlockData(0, GameManager::GetIdx(8, 7), o->AddComponent<BlockData>(), B::RedBlock, 0);
        }
        gm->MaxSortInt = 2;  // three tries for two ink cells
        gm->InkSort();
        if (target->mFType == T::Ink) {
            (gm->MaxSortInt == 2 ? firstTry : retried)++;
            EXPECT_GE(gm->MaxSortInt, 0) << "seed " << seed;
        } else {
            ++exhausted;
            EXPECT_EQ(gm->MaxSortInt, -1) << "seed " << seed;
            EXPECT_NE(board.Block(0, 8, 7), nullptr) << "seed " << seed;
        }
    }
    // The drum is drawn first about half the time; a retry then mostly finds the ink cell.
    EXPECT_GT(firstTry, 0);
    EXPECT_GT(retried, 0);
    EXPECT_LT(exhausted, retried);
    // With no target anywhere: ink count + 1 tries, nothing changes.
    log->Clear();
    gm->MaxSortInt = static_cast<int>(gm->InkCell.size());
    const std::vector<CellData*> before = gm->InkCell;
    gm->InkSort();
    EXPECT_EQ(gm->MaxSortInt, -1);
    EXPECT_EQ(gm->InkCell.size(), before.size());
    EXPECT_TRUE(log->TakeSounds().empty());
    // A spent budget tries nothing.
    gm->InkSort();
    EXPECT_EQ(gm->MaxSortInt, -1);
}

TEST_F(InkIce, NewInkBecomesInkAtTheEndOfAPassAndIsListedOnce) {
    Setup(LayerPicture("front", {{4, 4, Code(T::Ink)}}));
    CellData* fresh = At(4, 5);
    fresh->InkSetting(true);
    fresh->InkSetting(true);
    EXPECT_EQ(gm->InkCell, (std::vector<CellData*>{At(4, 4), fresh}));
    EXPECT_TRUE(gm->IsInk(fresh));
    EXPECT_NE(board.Block(0, 4, 5), nullptr);  // the block stays until the pass ends
    fresh->FrontDeath(true, B::None, false);   // new ink is no ink tile yet: a hit takes nothing
    EXPECT_TRUE(fresh->Ink_Create);
    // Spread onto new ink: still listed once.
    fresh->InkSetting(false);
    EXPECT_EQ(gm->InkCell.size(), 2u);
    gm->Ink_SpreadSetting();
    EXPECT_FALSE(fresh->Ink_Create);
    EXPECT_EQ(fresh->mFType, T::Ink);
    EXPECT_EQ(board.Block(0, 4, 5), nullptr);
    EXPECT_EQ(gm->InkCell.size(), 2u);
}

// --- Ice -------------------------------------------------------------------------------------------------

std::vector<CodeAt> Iceberg(int x, int y) {
    return {{x, y, Code(T::Ice_Breg_UL)},
            {x + 1, y, Code(T::Ice_Breg_UR)},
            {x, y + 1, Code(T::Ice_Breg_DL)},
            {x + 1, y + 1, Code(T::Ice_Breg_DR)}};
}

TEST_F(InkIce, AnIcebergFreezesOneBlockOfItsRingAfterAMoveThatBrokeNoIce) {
    Setup(LayerPicture("front", Iceberg(3, 3)));
    ASSERT_EQ(gm->IceBregM, (std::vector<CellData*>{At(3, 3)}));
    const std::set<XY> ring = {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {2, 3}, {5, 3},
                               {2, 4}, {5, 4}, {2, 5}, {3, 5}, {4, 5}, {5, 5}};
    engine::Random::InitState(5);
    gm->IceMaker();
    auto ice = Ice();
    ASSERT_EQ(ice.size(), 1u);
    EXPECT_TRUE(ring.count(ice[0].first));
    EXPECT_EQ(ice[0].second, T::BlindLv1);
    ASSERT_EQ(log->effects.size(), 1u);
    EXPECT_EQ(log->effects[0].tile, T::BlindLv1);
    EXPECT_FLOAT_EQ(log->effects[0].scale, 0.15f);

    // A move that breaks ice: no growth after it, and the flag is spent.
    CellData* frozen = At(ice[0].first.first, ice[0].first.second);
    frozen->FrontDeath(false, B::None, false);
    ASSERT_TRUE(gm->IceCreah);
    gm->IceMaker();
    EXPECT_TRUE(Ice().empty());
    EXPECT_FALSE(gm->IceCreah);
    gm->IceMaker();
    EXPECT_EQ(Ice().size(), 1u);

    // Lowering the thickest ice breaks none: the next move still grows, by one step on one cell.
    At(0, 8)->mFType = T::BlindLv4;
    At(0, 8)->FrontDeath(false, B::None, false);
    EXPECT_EQ(At(0, 8)->mFType, T::BlindLv3);
    EXPECT_FALSE(gm->IceCreah);
    const auto before = Fronts();
    gm->IceMaker();
    const auto changes = Changes(before, Fronts());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_TRUE(ring.count({changes[0].first % 9, changes[0].first / 9}));
    EXPECT_EQ(static_cast<int>(changes[0].second.second),
              static_cast<int>(changes[0].second.first) == 0 ? static_cast<int>(T::BlindLv1)
                                                             : static_cast<int>(changes[0].second.first) + 1);
}

TEST_F(InkIce, IceGrowsToTheThirdLevelOnBlocksOnlyAndOneIcebergAMove) {
    // Around the iceberg at (0, 0) only (2, 1) holds a block; the second iceberg's ring is full.
    std::vector<CodeAt> blocks = {{2, 0, "_"}, {0, 2, "_"}, {1, 2, "_"}, {2, 2, "_"}};
    std::vector<CodeAt> front = Iceberg(0, 0);
    for (const auto& c : Iceberg(5, 5)) front.push_back(c);
    Setup(LayerPicture("blocks", blocks) + LayerPicture("front", front));
    ASSERT_EQ(gm->IceBregM.size(), 2u);
    CellData* only = At(2, 1);
    std::vector<T> levels = {only->mFType};
    for (int move = 0; move < 60; ++move) {
        engine::Random::InitState(static_cast<uint64_t>(100 + move));
        const auto before = Fronts();
        gm->IceMaker();
        const auto changes = Changes(before, Fronts());
        EXPECT_LE(changes.size(), 1u) << "move " << move;
        if (levels.back() != only->mFType) levels.push_back(only->mFType);
    }
    // The lone block froze step by step up to the third level and no further; the empty ring cells never.
    EXPECT_EQ(levels, (std::vector<T>{T::None, T::BlindLv1, T::BlindLv2, T::BlindLv3}));
    for (XY xy : {XY{2, 0}, XY{0, 2}, XY{1, 2}, XY{2, 2}})
        EXPECT_EQ(At(xy.first, xy.second)->mFType, T::None);
    // The iceberg itself never freezes.
    EXPECT_EQ(At(5, 5)->mFType, T::Ice_Breg_UL);
}

}  // namespace
