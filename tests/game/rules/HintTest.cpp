// The hint search: which pass answers on boards drawn as pictures, the blocks it shows and the cell
// they lean toward; the board's snapshot search against the search through the look-ups on random
// boards and on every shipped stage's boards; when the loop asks for a hint.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/MapPicture.h"
#include "RulesFixture.h"
#include "engine/Rng.h"
#include "engine/Settings.h"
#include "game/board/MoveTrace.h"
#include "game/data/DataState.h"
#include "game/data/MapTable.h"
#include "game/data/MemoryStageProgressStore.h"
#include "game/data/StageTable.h"
#include "game/rules/HintBoard.h"

namespace {

using D = Direction;

struct HintCase {
    const char* name;
    std::map<int, std::string> blocks;
    std::map<int, std::string> front;
    int pass;
    int mover;               // the moving block's cell
    int swapWith;            // the cell it swaps with
    std::vector<int> shown;  // the cells of the blocks shown, in order
    int moveIndex;           // iHintMoveIndex, -1 when the pass sets none
};

int At(int x, int y) {
    return GameManager::GetIdx(x, y);
}

// Three reds: the one on (3, 5) swapping up onto (3, 4) lines up with (1, 4) and (2, 4).
const std::map<int, std::string> kPlainThree = {{At(1, 4), "R"}, {At(2, 4), "R"}, {At(3, 5), "R"}};
// Four purples in row 6 with a gap at (4, 6), the fifth below the gap.
const std::map<int, std::string> kColorbombLine = {
    {At(2, 6), "P"}, {At(3, 6), "P"}, {At(5, 6), "P"}, {At(6, 6), "P"}, {At(4, 7), "P"}};

std::map<int, std::string> With(std::map<int, std::string> a, const std::map<int, std::string>& b) {
    for (const auto& [k, v] : b) a[k] = v;
    return a;
}

const HintCase kCases[] = {
    {"NothingOnTheBackground", {}, {}, 0, -1, -1, {}, -1},
    {"PlainThreeLeansTowardTheTarget",
     kPlainThree,
     {},
     4,
     At(3, 5),
     At(3, 4),
     {At(1, 4), At(2, 4), At(3, 5)},
     At(3, 4)},
    // The plain three comes first in the list; the colour-bomb line still wins.
    {"ColorbombLineBeatsAPlainThreeEarlierInTheList",
     With({{At(0, 0), "R"}, {At(1, 0), "R"}, {At(2, 1), "R"}}, kColorbombLine),
     {},
     1,
     At(4, 7),
     At(4, 6),
     {At(2, 6), At(3, 6), At(5, 6), At(6, 6), At(4, 7)},
     At(4, 6)},
    {"BambooBetweenMoverAndTarget", kPlainThree, {{At(3, 4), "107"}}, 0, -1, -1, {}, -1},
    {"BambooBelowTheMover", kPlainThree, {{At(3, 5), "106"}}, 0, -1, -1, {}, -1},
    // The wall keeps the fifth purple out of the gap in every pass; across it, (3, 6) moving right
    // lines up with (5, 6) and (6, 6).
    {"BambooStopsTheColorbombLine",
     kColorbombLine,
     {{At(4, 6), "107"}},
     4,
     At(3, 6),
     At(4, 6),
     {At(5, 6), At(6, 6), At(3, 6)},
     At(4, 6)},
    // A colour bomb on the target: no plain three (the bomb then pairs with its left neighbour in
    // pass 5), but the colour-bomb line takes it.
    {"ColorbombTargetNotForAPlainThree",
     With(kPlainThree, {{At(3, 4), "K"}}),
     {},
     5,
     At(3, 4),
     At(2, 4),
     {At(3, 4), At(2, 4)},
     -1},
    {"ColorbombTargetForAColorbombLine",
     With(kColorbombLine, {{At(4, 6), "K"}}),
     {},
     1,
     At(4, 7),
     At(4, 6),
     {At(2, 6), At(3, 6), At(5, 6), At(6, 6), At(4, 7)},
     At(4, 6)},
    {"PartnersUnderPrisonsCount",
     kPlainThree,
     {{At(1, 4), "18"}, {At(2, 4), "19"}},
     4,
     At(3, 5),
     At(3, 4),
     {At(1, 4), At(2, 4), At(3, 5)},
     At(3, 4)},
    {"MoverUnderAPrison", kPlainThree, {{At(3, 5), "18"}}, 0, -1, -1, {}, -1},
    {"TargetUnderAPrison", kPlainThree, {{At(3, 4), "19"}}, 0, -1, -1, {}, -1},
    {"MoverUnderABubble", kPlainThree, {{At(3, 5), "101"}}, 0, -1, -1, {}, -1},
    {"PartnerUnderASlate", kPlainThree, {{At(1, 4), "14"}}, 0, -1, -1, {}, -1},
    // A colour bomb with any neighbour: the pair, the left neighbour first.
    {"ColorbombAndItsFirstNeighbour", {{At(4, 4), "K"}}, {}, 5, At(4, 4), At(3, 4), {At(4, 4), At(3, 4)}, -1},
    {"ColorbombNeighbourBehindBamboo",
     {{At(4, 4), "K"}},
     {{At(4, 4), "109"}},
     5,
     At(4, 4),
     At(5, 4),
     {At(4, 4), At(5, 4)},
     -1},
    // The line block on (4, 4) finds the colour bomb on its left first: no pair as B, though a bomb
    // stands on its right. The bomb tried as B pairs with the line block beyond it. The dust keeps the
    // colour bomb from pairing with a neighbour in pass 5 and the bomb from pairing with (4, 4).
    {"AColorbombAsTheFirstSpecialNeighbourGivesNoPair",
     {{At(3, 4), "K"}, {At(4, 4), "2"}, {At(5, 4), "34"}, {At(6, 4), "3"}},
     {{At(2, 4), "47"}, {At(3, 3), "47"}, {At(3, 5), "47"}, {At(4, 4), "47"}},
     6,
     At(5, 4),
     At(6, 4),
     {At(5, 4), At(6, 4)},
     -1},
    {"TwoSpecialsSideBySide",
     {{At(4, 4), "2"}, {At(4, 5), "34"}},
     {},
     6,
     At(4, 4),
     At(4, 5),
     {At(4, 4), At(4, 5)},
     -1},
    // A blocker never moves nor pairs.
    {"BlockerIsNoNeighbour", {{At(4, 4), "2"}, {At(4, 5), "41"}}, {}, 0, -1, -1, {}, -1},
};

class Hint : public RulesFixture, public ::testing::WithParamInterface<HintCase> {
  protected:
    static std::string Picture(const HintCase& c) { return Blocks(c.blocks) + Layer("front", c.front); }
};

TEST_P(Hint, ThePassThatAnswersAndTheBlocksItShows) {
    const HintCase& c = GetParam();
    Build(Picture(c));
    ASSERT_TRUE(Settle());
    for (const auto& [idx, code] : c.front) {
        if (code == "47") {
            ASSERT_EQ(static_cast<int>(gm->GetCellData(idx)->mFType), 47) << "dust on " << idx;
        }
    }
    gm->SetHintMoveIndex(-1);
    const HintResult hint = gm->FindHint();
    EXPECT_EQ(hint.pass, c.pass);
    EXPECT_EQ(hint.mover, c.mover);
    EXPECT_EQ(hint.swapWith, c.swapWith);
    EXPECT_EQ(hint.moveIndex, c.moveIndex);
    std::vector<int> shown;
    for (const BlockData* b : hint.blocks) shown.push_back(b->miCellIdx);
    EXPECT_EQ(shown, c.shown);
    // The look-ups' search answers alike.
    EXPECT_EQ(gm->SearchHintReference(), hint);
    // Shown, each block leans: a pair toward each other, more toward the target.
    gm->SetHintMoveIndex(-1);
    ASSERT_EQ(gm->SearchHintBlock(), c.pass != 0);
    if (c.pass == 0) return;
    gm->mbShowHintCheck = true;  // as the loop does: no second search while it shows
    EXPECT_EQ(gm->iHintMoveIndex, c.moveIndex);
    std::vector<engine::Vector3> from;
    for (const BlockData* b : hint.blocks) from.push_back(b->GetGameObject()->LocalPosition());
    RunSeconds(0.35);
    for (size_t i = 0; i < hint.blocks.size(); ++i) {
        const BlockData* b = hint.blocks[i];
        const int toward = hint.blocks.size() == 2 ? hint.blocks[1 - i]->miCellIdx.Get() : c.moveIndex;
        const engine::Vector3 d = b->GetGameObject()->LocalPosition() - from[i];
        const int dx = toward % 9 - b->miCellIdx % 9, dy = toward / 9 - b->miCellIdx / 9;
        SCOPED_TRACE("block on " + std::to_string(b->miCellIdx.Get()));
        EXPECT_TRUE(b->isHintTweening);
        // The screen's y grows upward: a lean down the board is toward smaller y.
        // Across first: a block off the target's row and column leans along the row.
        if (dx != 0)
            EXPECT_GT(d.x * static_cast<float>(dx), 0.5f);
        else
            EXPECT_LT(d.y * static_cast<float>(dy), -0.5f);
    }
    gm->HintClear(false);
    for (size_t i = 0; i < hint.blocks.size(); ++i) {
        EXPECT_FALSE(hint.blocks[i]->isHintTweening);
        EXPECT_EQ(hint.blocks[i]->GetGameObject()->LocalPosition(), from[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, Hint, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The snapshot against the look-ups ----------------------------------------------------------------

class HintDifferential : public RulesFixture {};

// Random boards in three mixes: three colours with their specials and colour bombs (hints of the
// pattern passes), six colours among blockers (the pairs of passes 5 and 6), and six colours without
// colour bombs under many front tiles (pass 6 or nothing); each under prisons, bubbles, slates, dust,
// ice, castellas and bamboo walls, with a few holes.
std::string RandomPicture(engine::Rng& rng, int mix) {
    static const std::vector<std::string> kRich = {"1", "7", "13", "1",  "7",  "13", "1", "7", "13",
                                                   "2", "9", "16", "37", "41", "50", "0", "4", "8"};
    static const std::vector<std::string> kSparse = {"1",  "7",  "13", "19", "25", "31", "2",  "9",  "16",
                                                     "22", "27", "34", "41", "41", "41", "41", "51", "37"};
    static const std::vector<std::string> kPlain = {"1", "7", "13", "19", "25", "31", "3", "10", "41", "41"};
    static const char* const kFronts[] = {"18",  "19",  "101", "14",  "47", "106",
                                          "107", "108", "109", "110", "20"};
    const std::vector<std::string>& codes = mix == 0 ? kRich : mix == 1 ? kSparse : kPlain;
    std::map<int, std::string> blocks, front, back;
    for (int idx = 0; idx < 81; ++idx) {
        blocks[idx] = codes[static_cast<size_t>(rng.Range(0, static_cast<int>(codes.size())))];
        if (rng.Range(0, mix == 2 ? 2 : 4) == 0)
            front[idx] = kFronts[rng.Range(0, static_cast<int>(std::size(kFronts)))];
        if (rng.Range(0, 30) == 0) back[idx] = "_";
    }
    return BoardFixture::Grid("blocks", blocks) + BoardFixture::Grid("front", front) +
           BoardFixture::Grid("back", back);
}

TEST_F(HintDifferential, TheSnapshotSearchEqualsTheLookUpsOnRandomBoards) {
    engine::Rng rng(2026);
    int found[7] = {};
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        board.ClearMaps();
        Build(RandomPicture(rng, round % 3));
        const HintResult hint = gm->FindHint();
        ASSERT_EQ(gm->SearchHintReference(), hint);
        ++found[hint.pass];
        // And with blocks moved about: a live list in another order than the cells'.
        std::vector<BlockData*> picked = gm->PickShuffleBlock();
        if (picked.size() < 2) continue;
        std::vector<int> cells;
        for (BlockData* b : picked) cells.push_back(b->miCellIdx);
        std::rotate(cells.begin(), cells.begin() + 1, cells.end());
        HintBoard dealt = HintBoard::Read(*gm);
        dealt.Deal(picked, cells);
        for (size_t i = 0; i < picked.size(); ++i) picked[i]->miCellIdx = cells[i];
        ASSERT_EQ(gm->SearchHintReference(), dealt.Search()) << "after a deal";
        ASSERT_EQ(gm->FindHint(), dealt.Search()) << "after a deal";
    }
    // The boards reach every pass and boards without a hint.
    for (int pass = 0; pass <= 6; ++pass) EXPECT_GT(found[pass], 0) << "pass " << pass;
}

std::string MapPicture(const MapData& map) { return testsupport::MapPicture(map); }

TEST_F(HintDifferential, TheSnapshotSearchEqualsTheLookUpsOnEveryShippedStage) {
    ASSERT_TRUE(engine::Settings::Load(std::string(TQ_SOURCE_DIR) + "/config/settings.json"));
    DataState tables;
    MemoryStageProgressStore store;
    {
        engine::LogCapture quiet;
        ASSERT_TRUE(tables.LoadLevelTables(store));
    }
    ASSERT_GE(tables.miMaxStageNo, 40);
    for (int no = 1; no <= tables.miMaxStageNo; ++no) {
        const StageData* st = tables.mStageTable->Get(no);
        ASSERT_NE(st, nullptr);
        SCOPED_TRACE("stage " + std::to_string(no));
        board.ClearMaps();
        engine::Random::InitState(static_cast<uint64_t>(no));
        for (int m = 0; m < st->miMapCount; ++m) {
            const MapData* map = tables.mMapTable->Get(st->mMapName[static_cast<size_t>(m)]);
            ASSERT_NE(map, nullptr);
            MapData& added = board.AddMap(MapPicture(*map));
            added.m_ListMissionType = map->m_ListMissionType;
            added.miPossibleBlock = map->miPossibleBlock;
            board.SetWayPoint(m, st->miWayPoint[static_cast<size_t>(m)]);
        }
        gm = &board.Build();
        for (int m = 0; m < st->miMapCount; ++m) {
            gm->miCurFieldMapsIndex = m;
            const HintResult hint = gm->FindHint();
            EXPECT_EQ(gm->SearchHintReference(), hint) << "map " << m;
            // Only the map being played's blocks are shown.
            for (const BlockData* b : hint.blocks) EXPECT_EQ(b->miNo, m);
        }
    }
    engine::Settings::Set(nlohmann::json::object());
}

// --- When the loop asks -----------------------------------------------------------------------------------

class HintIdle : public RulesFixture {
  protected:
    // Frames of the loop, counting the searches that found a hint (each sets mbShowHintCheck).
    int Searches(double seconds) {
        int found = 0;
        for (int f = 0; f < static_cast<int>(seconds * 60.0 + 0.5); ++f) {
            const bool before = gm->mbShowHintCheck;
            eng.RunFrames(1);
            found += !before && gm->mbShowHintCheck;
        }
        return found;
    }
};

TEST_F(HintIdle, TheHintIsAskedOncePerIdleSpellAndNotWhilePaused) {
    Build(Blocks(kPlainThree));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Searches(0.25), 0) << "before the idle time";
    EXPECT_EQ(Searches(0.1), 1);
    EXPECT_TRUE(BlockAt(At(3, 5))->isHintTweening);
    EXPECT_EQ(Searches(3.0), 0) << "one search an idle spell";
    // A drag (or an armed skill) pauses the idle time: no search however long it lasts.
    gm->HintClear(true);
    EXPECT_FALSE(BlockAt(At(3, 5))->isHintTweening);
    EXPECT_EQ(Searches(3.0), 0);
    // The drag ends: a new idle spell, a new search after the idle time.
    gm->HintClear(false);
    EXPECT_EQ(Searches(0.25), 0);
    EXPECT_EQ(Searches(0.1), 1);
    // A swap asked for ends the wobble before its blocks move, and its move settles.
    ASSERT_TRUE(Swap(At(3, 5), Direction::Up));
    EXPECT_FALSE(gm->mbShowHintCheck);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gm->miMoveCount, 19);
    EXPECT_EQ(gm->mGameState, GS::InputWait);
}

}  // namespace
