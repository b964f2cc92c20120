// The cell masks that the rules' scans walk: after any run of tile and fall-link changes, on any map,
// each mask names exactly the cells that answer its question as they stand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/Engine.h"
#include "engine/Rng.h"
#include "game/board/BoardChanges.h"
#include "game/board/CellMasks.h"

namespace {

struct CellMasksTest : ::testing::Test {
    engine::Engine eng;
    BoardFixture board;
};

// Each question asked of the cell itself, as the scans asked it before they had masks.
bool Answers(CellMasks::Mask mask, const CellData* c) {
    if (!c) return false;
    switch (mask) {
        case CellMasks::kTop:
            return c->miPrevIdx == -1;
        default:
            return false;
    }
}

// The keys a mask names, walked the way the scans walk them, against the keys that answer yes.
void ExpectMasksMatch(GameManager& gm, const std::string& where) {
    const CellDataDic* cells = gm.GetCellDataDic(gm.miCurFieldMapsIndex);
    for (int m = 0; m < CellMasks::kMasks; ++m) {
        const auto mask = static_cast<CellMasks::Mask>(m);
        std::vector<int> walked, expected;
        for (int idx = gm.NextPlayedCell(mask, 0); idx < CellDataDic::kKeyCount;
             idx = gm.NextPlayedCell(mask, idx + 1))
            walked.push_back(idx);
        for (int idx = 0; idx < CellDataDic::kKeyCount; ++idx)
            if (Answers(mask, cells ? cells->Get(idx) : nullptr)) expected.push_back(idx);
        ASSERT_EQ(walked, expected) << where << ", mask " << m;
    }
}

const char* const kTwoPaths = R"(
    back
    . . . _ . . . . .
    . . . _ . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    front
    . 18 . . . . . . .
    . . . . 20 . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . 14 . .
    . . . . . . . . .
    dir
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    x . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
    . . . . . . . . .
)";

TEST_F(CellMasksTest, EachMaskNamesTheCellsThatAnswerAfterAnyRunOfChanges) {
    board.AddMap(kTwoPaths);
    board.AddMap(kTwoPaths);
    GameManager& gm = board.Build();
    ExpectMasksMatch(gm, "built");

    const TileType backs[] = {TileType::None, TileType::Normal, TileType::JewelTile, TileType::Dir_U2D};
    const TileType fronts[] = {TileType::None,      TileType::PrisonLv1, TileType::BlindLv1,
                               TileType::FSlateLv1, TileType::Web,       TileType::Bubble};
    const int links[] = {-2, -1, 0, 4, 40, 80, 9999};
    engine::Rng rng(20261228);
    uint64_t unrelated = 0;
    for (int step = 0; step < 3000; ++step) {
        const int map = rng.Range(0, 2);
        CellData* c = board.Cell(map, rng.Range(0, 81));
        ASSERT_NE(c, nullptr);
        switch (rng.Range(0, 8)) {
            case 0:
                c->mBType = backs[rng.Range(0, 4)];
                break;
            case 1:
                c->mFType = fronts[rng.Range(0, 6)];
                break;
            case 2:
                c->miPrevIdx = links[rng.Range(0, 7)];
                break;
            case 3:
                c->miNextIdx = links[rng.Range(0, 7)];
                break;
            case 4:
                // Changes elsewhere, some runs longer than the log keeps.
                for (int n = rng.Range(0, 2) ? 3 : static_cast<int>(BoardChanges::kLog) + 5; n > 0; --n)
                    BoardChanges::NoteAt(unrelated);
                break;
            case 5:
                gm.miCurFieldMapsIndex = rng.Range(0, 3);  // map 2 does not exist
                break;
            case 6:
                c->bDeathWait = !c->bDeathWait;  // stamped on the cell, answers nothing
                break;
            default:
                // Several changes between two asks.
                c->mFType = fronts[rng.Range(0, 6)];
                c->miPrevIdx = links[rng.Range(0, 7)];
                board.Cell(map, rng.Range(0, 81))->mBType = backs[rng.Range(0, 4)];
                break;
        }
        if (rng.Range(0, 3) == 0) continue;  // asked only now and then: the changes pile up
        ExpectMasksMatch(gm, "step " + std::to_string(step));
    }
    gm.miCurFieldMapsIndex = 0;
}

TEST_F(CellMasksTest, LinkChangesAreFollowedWithoutBuildingTheMasksAnew) {
    board.AddMap(kTwoPaths);
    GameManager& gm = board.Build();
    ExpectMasksMatch(gm, "built");
    CellMasks masks;
    const CellDataDic* cells = gm.GetCellDataDic(0);
    const int firstTop = masks.Next(CellMasks::kTop, cells, 0);
    ASSERT_LT(firstTop, CellDataDic::kKeyCount);
    EXPECT_EQ(masks.Rebuilds(), 1u);
    // A run of link and tile changes on a few cells: each ask looks only at the cells the log names.
    CellData* a = board.Cell(0, 40);
    CellData* b = board.Cell(0, 50);
    const int aPrev = a->miPrevIdx, bPrev = b->miPrevIdx;
    ASSERT_NE(aPrev, -1);
    ASSERT_NE(bPrev, -1);
    for (int round = 0; round < 20; ++round) {
        a->miPrevIdx = round % 2 ? -1 : aPrev;
        b->miPrevIdx = round % 3 ? bPrev : -1;
        b->mFType = round % 2 ? TileType::PrisonLv1 : TileType::None;
        EXPECT_EQ(masks.Next(CellMasks::kTop, cells, 40) == 40, round % 2 != 0) << round;
        EXPECT_EQ(masks.Next(CellMasks::kTop, cells, 41) == 50, round % 3 == 0) << round;
    }
    EXPECT_EQ(masks.Rebuilds(), 1u);
    a->miPrevIdx = aPrev;
    b->miPrevIdx = bPrev;
    // Another map's cells, and a cell gone, build them anew.
    EXPECT_EQ(masks.Next(CellMasks::kTop, nullptr, 0), CellDataDic::kKeyCount);
    EXPECT_EQ(masks.Rebuilds(), 2u);
    EXPECT_EQ(masks.Next(CellMasks::kTop, cells, 0), firstTop);
    EXPECT_EQ(masks.Rebuilds(), 3u);
    gm.ForgetCell(board.Cell(0, firstTop));
    EXPECT_GT(masks.Next(CellMasks::kTop, cells, 0), firstTop);
    EXPECT_EQ(masks.Rebuilds(), 4u);
    ExpectMasksMatch(gm, "a cell gone");
}

}  // namespace
