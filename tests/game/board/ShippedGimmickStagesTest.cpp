// The gimmicks of the stages we ship, built into boards from the built level tables: every piece of a
// group finds its parent, every clock goes off after its hits and its blast lets go of the board, every
// crayon box goes once its colours have been matched beside it; each gimmick first comes on its own
// stage, on its tutorial's stage where a tutorial teaches it; every stage builds still and takes every
// per-move step.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "HitLog.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "game/board/CellData.h"
#include "game/board/TileTraits.h"
#include "game/core/GameManager.h"
#include "game/data/DataState.h"
#include "game/data/MapTable.h"
#include "game/data/MemoryStageProgressStore.h"
#include "game/data/StageTable.h"
#include "support/MapPicture.h"
#include "tween/EngineTweens.h"

namespace {

using T = TileType;

using MemoryStore = MemoryStageProgressStore;

std::string Picture(const MapData& map) {
    return testsupport::MapPicture(map);
}

struct ShippedMaps : ::testing::Test {
    DataState tables;
    MemoryStore store;
    std::vector<const MapData*> maps;
    std::vector<const StageData*> stages;

    void SetUp() override {
        ASSERT_TRUE(engine::Settings::Load(std::string(TQ_SOURCE_DIR) + "/config/settings.json"));
        engine::LogCapture log;
        ASSERT_TRUE(tables.LoadLevelTables(store));
        for (int i = 1; i <= tables.miMaxStageNo; ++i) {
            const StageData* st = tables.mStageTable->Get(i);
            ASSERT_NE(st, nullptr);
            stages.push_back(st);
            for (int m = 0; m < st->miMapCount; ++m) maps.push_back(tables.mMapTable->Get(st->mMapName[m]));
        }
    }
    void TearDown() override { engine::Settings::Set(nlohmann::json::object()); }
};

TEST_F(ShippedMaps, StagesWithTheBoardsGimmicksAreShipped) {
    EXPECT_GE(tables.miMaxStageNo, 40);
    std::map<std::string, int> seen;
    for (const MapData* map : maps) {
        for (const MapCell& codes : map->mCells) {
            const auto t = static_cast<TileType>(codes.front);
            if (t == T::TimeBoom_UL || t == T::TimeBoom_UL9) ++seen["time bomb"];
            if (TileTraits::Of(t).Is(TileTraits::kCrayon) && TileTraits::Of(t).IsGroupParent())
                ++seen["crayon box"];
            if (t == T::Geysers_UL) ++seen["geyser"];
            if (t == T::IronBox_Lv1 || t == T::IronBox_Lv2) ++seen["iron box"];
            if (static_cast<int>(t) >= 125 && static_cast<int>(t) <= 148) ++seen["rocket"];
            if (t == T::HangingScroll_Start) ++seen["hanging scroll"];
            if (static_cast<int>(t) >= 110 && static_cast<int>(t) <= 114) ++seen["castella"];
            if (t == T::Ink) ++seen["ink"];
            if (t == T::InkDrum) ++seen["ink drum"];
            if (t == T::Ice_Breg_UL) ++seen["iceberg"];
        }
    }
    for (const char* gimmick : {"time bomb", "crayon box", "geyser", "iron box", "rocket", "hanging scroll",
                                "castella", "ink", "ink drum", "iceberg"})
        EXPECT_GT(seen[gimmick], 0) << gimmick;
}

TEST_F(ShippedMaps, EveryGroupPieceNamesItsParentAndEveryGroupWorks) {
    for (const MapData* map : maps) {
        ASSERT_NE(map, nullptr);
        engine::Engine eng;
        engine::tween::PlugIntoEngine(eng);
        BoardFixture board;
        board.AddMap(Picture(*map));
        GameManager& gm = board.Build();
        HitLog log(gm);
        std::vector<CellData*> bombs, crayons;
        for (int idx = 0; idx < 81; ++idx) {
            CellData* cell = board.Cell(0, idx);
            const TileTraits& t = TileTraits::Of(cell->mFType);
            if (t.group == TileTraits::Group::None) continue;
            const int parentIdx = t.group == TileTraits::Group::TimeBomb  ? cell->mIBigCellParentIndex_Time
                                  : t.group == TileTraits::Group::Geysers ? cell->mIBigCellParentIndex_Geysers
                                                                          : cell->mIBigCellParentIndex;
            CellData* parent = board.Cell(0, parentIdx);
            ASSERT_NE(parent, nullptr) << map->mName << " cell " << idx;
            EXPECT_TRUE(TileTraits::Of(parent->mFType).IsGroupParent()) << map->mName << " cell " << idx;
            EXPECT_EQ(TileTraits::Of(parent->mFType).group, t.group) << map->mName << " cell " << idx;
            if (cell == parent && t.group == TileTraits::Group::TimeBomb) bombs.push_back(cell);
            if (cell == parent && t.Is(TileTraits::kCrayon)) crayons.push_back(cell);
        }
        // Each clock goes off after its hits, its blast lets go of the board and takes the clock away.
        for (CellData* bomb : bombs) {
            const int hits = bomb->mIBigCellHitCnt_Time;
            for (int i = 0; i < hits; ++i) bomb->FrontDeath(false, BlockType::None, false);
            EXPECT_EQ(gm.iColorBombPang, 1) << map->mName;
            eng.RunFrames(180);
            EXPECT_EQ(gm.iColorBombPang, 0) << map->mName;
            EXPECT_EQ(bomb->mFType, T::None) << map->mName;
        }
        // Each crayon box goes once each of its crayons' colours was matched beside it.
        for (CellData* box : crayons) {
            if (box->mFType == T::None) continue;  // a blast took it already
            std::vector<BlockType> colours;
            for (const auto& c : box->mListCrayonChild)
                if (!c.isDead) colours.push_back(c.blockType);
            for (BlockType colour : colours) box->FrontDeath(false, colour, false);
            EXPECT_EQ(box->mFType, T::None) << map->mName;
        }
    }
}

// The builder's gimmick passes on every shipped map: each rocket is listed and its run ends and lets go of
// the board, each scroll finds its end and rolls up to its top, each castella stands over a block.
TEST_F(ShippedMaps, EveryRocketScrollAndCastellaIsSetUpAndWorks) {
    for (const MapData* map : maps) {
        ASSERT_NE(map, nullptr);
        SCOPED_TRACE(map->mName);
        engine::Engine eng;
        engine::tween::PlugIntoEngine(eng);
        engine::LogCapture errors;
        BoardFixture board;
        board.AddMap(Picture(*map)).m_ListMissionType = map->m_ListMissionType;
        GameManager& gm = board.Build();
        HitLog log(gm);
        int castella = 0;
        for (const MapCell& codes : map->mCells) {
            if (codes.front >= 110 && codes.front <= 114) ++castella;
        }
        EXPECT_TRUE(errors.Lines(engine::LogLevel::Error).empty());
        EXPECT_EQ(static_cast<int>(gm.CastellaBlock.size()), castella);

        std::vector<CellData*> rockets;
        for (BlockType colour : {BlockType::RedBlock, BlockType::OrangeBlock, BlockType::YellowBlock,
                                 BlockType::GreenBlock, BlockType::BlueBlock, BlockType::PurpleBlock}) {
            if (auto* list = gm.ColorMachList(colour))
                rockets.insert(rockets.end(), list->begin(), list->end());
        }
        for (CellData* rocket : rockets) {
            EXPECT_NE(rocket->UDLR, Direction::None);
            rocket->RocketFire();
            eng.RunFrames(120);
            EXPECT_EQ(rocket->mFType, T::None);
        }
        EXPECT_EQ(gm.iSpecialPang, 0);

        const std::vector<int> scrolls = gm.ScrollStartCellindex;
        for (int start : scrolls) {
            CellData* top = board.Cell(0, start);
            const size_t rolls = std::max<size_t>(1, top->ScrollChildIndex.size() - 1);
            for (size_t i = 0; i < rolls; ++i) {
                top->SetBoolReset();
                top->FrontDeath(false, BlockType::None, false);
                eng.RunFrames(30);
            }
            EXPECT_TRUE(top->ScrollChildIndex.empty());
        }
        EXPECT_TRUE(gm.ScrollStartCellindex.empty());
        EXPECT_EQ(gm.mStageTimers.ActiveCount(), 0);
    }
}

// --- Which stage shows which gimmick ---------------------------------------------------------------

// The gimmicks a map shows, by the names the content README uses.
std::set<std::string> GimmicksOf(const MapData& map) {
    std::set<std::string> out;
    const auto in = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    for (int i = 0; i < 81; ++i) {
        const MapCell& codes = map.mCells[static_cast<size_t>(i)];
        const int block = codes.block, back = codes.back, front = codes.front, bomb = codes.timeBomb;
        for (const int tile : {back, front}) {
            if (in(tile, 11, 13)) out.insert("slates");
            if (in(tile, 14, 17)) out.insert("front slates");
            if (in(tile, 18, 19)) out.insert("prisons");
            if (in(tile, 20, 23)) out.insert("ice");
            if (tile == 9) out.insert("jewel tiles");
            if (tile == 24) out.insert("virus");
            if (tile == 25) out.insert("webs");
            if (in(tile, 27, 32) || in(tile, 50, 55)) out.insert("coloured slates");
            if (tile == 33) out.insert("bags");
            if (in(tile, 34, 35) || tile == 87) out.insert("torches");
            if (in(tile, 36, 37)) out.insert("caves");
            if (in(tile, 38, 41) || tile == 49) out.insert("gold bars");
            if (in(tile, 42, 45)) out.insert("paintings");
            if (in(tile, 47, 48)) out.insert("jewel dust");
            if (in(tile, 56, 57)) out.insert("iron boxes");
            if (in(tile, 58, 66)) out.insert("crayon boxes");
            if (in(tile, 67, 70)) out.insert("growing floor");
            if (in(tile, 71, 82)) out.insert("conveyors");
            if (in(tile, 83, 86)) out.insert("warps");
            if (in(tile, 88, 100)) out.insert("time bombs");
            if (tile == 101) out.insert("bubbles");
            if (in(tile, 102, 105)) out.insert("geysers");
            if (in(tile, 106, 109)) out.insert("bamboo fences");
            if (in(tile, 110, 114)) out.insert("castella");
            if (tile == 115) out.insert("ink");
            if (tile == 116) out.insert("ink drums");
            if (in(tile, 117, 120)) out.insert("icebergs");
            if (in(tile, 121, 123)) out.insert("hanging scrolls");
            if (in(tile, 124, 148)) out.insert("rockets");
            if (tile == 150) out.insert("iron slates");
        }
        if (in(block, 41, 44)) out.insert("blockers");
        if (block == 38) out.insert("compasses");
        if (in(block, 39, 40)) out.insert("artifacts");
        if (in(block, 51, 56)) out.insert("colour blockers");
        if (in(block, 57, 60)) out.insert("marbles");
        if (in(block, 61, 62)) out.insert("letters");
        if (in(block, 63, 65)) out.insert("bubble blocks");
        if (block == 71) out.insert("move boxes");
        if (block == 73) out.insert("ink pots");
        // A colour's line bombs and bomb (its second, third and fourth codes) set on the board.
        if (in(block, 1, 36) && in((block - 1) % 6, 1, 3)) out.insert("ready-made specials");
        if (block == 37) out.insert("colour bombs");
        if (bomb > 0) out.insert("time-bomb blocks");
        // A plain direction code (no "x_" nor "L_") that turns the fall.
        const CellDirection& dir = codes.dir;
        const bool plain = !dir.noCreate && !dir.mapLink;
        if (back > 0 && plain && dir.next >= 0 && dir.next != i + 9 && dir.next < 81)
            out.insert("fall directions");
    }
    return out;
}

// The stages whose tutorial teaches a gimmick; the gimmicks each brings in.
const std::map<std::string, int> kTaught = {{"slates", 1},
                                            {"blockers", 8},
                                            {"ice", 11},
                                            {"front slates", 17},
                                            {"jewel tiles", 38},
                                            {"artifacts", 47},
                                            {"paintings", 68},
                                            {"jewel dust", 68},
                                            {"compasses", 75},
                                            {"letters", 81},
                                            {"torches", 115},
                                            {"gold bars", 180},
                                            {"colour blockers", 202},
                                            {"caves", 237},
                                            {"bags", 273}};
// The stages whose entrance talk explains a gimmick that no tutorial teaches.
const std::map<std::string, int> kExplained = {
    {"time bombs", 21},           {"rockets", 31},        {"castella", 36},
    {"move boxes", 105},          {"bubble blocks", 119}, {"ink pots", 148},
    {"ready-made specials", 173}, {"colour bombs", 224}};
// What a gimmick brings along wherever it stands: a painting its dust, a compass the ice over it.
const std::map<std::string, std::set<std::string>> kCompanions = {
    {"paintings", {"jewel dust"}}, {"jewel dust", {"paintings"}}, {"compasses", {"ice"}}};

std::set<std::string> GimmicksOfStage(const DataState& tables, const StageData& st) {
    std::set<std::string> here;
    for (int m = 0; m < st.miMapCount; ++m) {
        const MapData* map = tables.mMapTable->Get(st.mMapName[static_cast<size_t>(m)]);
        if (map) here.merge(GimmicksOf(*map));
    }
    here.erase("bubbles");  // the geyser's
    return here;
}

TEST_F(ShippedMaps, ThreeChaptersShipWithStagesOfSeveralMapsInEach) {
    ASSERT_EQ(tables.miMaxStageNo, 300);
    for (int chapter = 0; chapter < 3; ++chapter) {
        int several = 0;
        for (int n = chapter * 100 + 1; n <= chapter * 100 + 100; ++n)
            several += stages[static_cast<size_t>(n - 1)]->miMapCount > 1 ? 1 : 0;
        EXPECT_GE(several, 5) << "chapter " << chapter + 1;
    }
}

// Each gimmick comes in on its tutorial's or explanation's stage, is used alone on the stage right after
// (with what it always brings along), and stands on at least three stages.
TEST_F(ShippedMaps, EveryGimmickIsUsedAloneRightAfterItComesInAndOnThreeStages) {
    ASSERT_EQ(tables.miMaxStageNo, 300);
    engine::Engine eng;
    engine::tween::PlugIntoEngine(eng);
    BoardFixture board;
    board.AddMap(Picture(*maps.front()));
    const GameManager& gm = board.Build();
    const std::set<int> tutorials(gm.arrTutorialStageIndex.begin(), gm.arrTutorialStageIndex.end());
    std::map<std::string, int> first, stagesWith;
    for (const StageData* st : stages) {
        for (const std::string& g : GimmicksOfStage(tables, *st)) {
            ++stagesWith[g];
            if (!first.count(g)) first[g] = st->miIndex;
        }
    }
    for (const auto* list : {&kTaught, &kExplained}) {
        for (const auto& [gimmick, stage] : *list) {
            SCOPED_TRACE(gimmick);
            EXPECT_EQ(first.count(gimmick) ? first[gimmick] : 0, stage);
            if (list == &kTaught) {
                EXPECT_TRUE(tutorials.count(stage)) << "no tutorial on stage " << stage;
            }
            if (stage < 60) continue;  // the hand-written stages ahead of these mix more freely
            std::set<std::string> allowed = {gimmick};
            if (auto it = kCompanions.find(gimmick); it != kCompanions.end())
                allowed.insert(it->second.begin(), it->second.end());
            for (const std::string& g : GimmicksOfStage(tables, *stages[static_cast<size_t>(stage)]))
                EXPECT_TRUE(allowed.count(g)) << "stage " << stage + 1 << " mixes in " << g;
        }
    }
    for (const auto& [gimmick, n] : stagesWith) EXPECT_GE(n, 3) << gimmick;
    for (const char* gimmick :
         {"move boxes", "bubble blocks", "ink pots", "ready-made specials", "colour bombs", "paintings",
          "jewel dust", "compasses", "letters", "torches", "gold bars", "colour blockers", "caves", "bags"})
        EXPECT_GE(stagesWith[gimmick], 3) << gimmick;
}

// Every code the board's rules act on is placed on some shipped map. Left out: the codes only the
// game sets (a rocket in play, a scroll's middle, a painting's other cells, a castella's block kinds, the
// specials a skill leaves, a count block, the empty block and tile), and those no rule acts on (the
// fall-direction back tiles, rock, warps, the small iceberg piece, bubble blocks of levels 2 and 3).
TEST_F(ShippedMaps, EveryCodeTheBoardRulesActOnIsPlaced) {
    std::set<int> blocks, tiles;
    for (const MapData* map : maps) {
        for (const MapCell& c : map->mCells) {
            blocks.insert(c.block);
            tiles.insert(c.back);
            tiles.insert(c.front);
        }
    }
    std::vector<int> wantBlocks, wantTiles;
    for (int b = 1; b <= 36; ++b)
        if ((b - 1) % 6 <= 3) wantBlocks.push_back(b);  // a colour, its line bombs and its bomb
    for (int b :
         {37, 38, 39, 40, 41, 42, 43, 44, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 71, 72, 73})
        wantBlocks.push_back(b);
    for (int t = 0; t <= 150; ++t) {
        const bool internal = (t >= 2 && t <= 7) || t == 10 || t == 26 || t == 46 || (t >= 83 && t <= 86) ||
                              t == 122 || t == 124 || t == 149;
        if (!internal) wantTiles.push_back(t);
    }
    for (int b : wantBlocks) EXPECT_TRUE(blocks.count(b)) << "block " << b << " is placed on no map";
    for (int t : wantTiles) EXPECT_TRUE(tiles.count(t)) << "tile " << t << " is placed on no map";
}

// Every mission kind that can be met and counted is some shipped map's mission (the coloured front-slate
// kinds and Crayon can never be met; DisColor has no count for its goal slot).
TEST_F(ShippedMaps, EveryMissionKindThatCanBeMetIsShipped) {
    std::set<int> kinds;
    for (const MapData* map : maps)
        kinds.insert(map->m_ListMissionType.begin(), map->m_ListMissionType.end());
    for (int k = 1; k <= 34; ++k) {
        if ((k >= 11 && k <= 18 && k != 12) || k == 27) continue;
        EXPECT_TRUE(kinds.count(k)) << "mission kind " << k << " is on no map";
    }
}

TEST_F(ShippedMaps, EachGimmickComesInOnItsOwnStageAndOnItsTutorialsStage) {
    ASSERT_GE(tables.miMaxStageNo, 60);
    // The stages whose tutorial teaches a gimmick, and the gimmicks taught past the shipped stages.
    const std::map<std::string, int> taught = {{"slates", 1},
                                               {"blockers", 8},
                                               {"ice", 11},
                                               {"front slates", 17},
                                               {"jewel tiles", 38},
                                               {"artifacts", 47},
                                               {"paintings", 68},
                                               {"jewel dust", 68},
                                               {"compasses", 75},
                                               {"letters", 81},
                                               {"torches", 115},
                                               {"gold bars", 180},
                                               {"colour blockers", 202},
                                               {"caves", 237},
                                               {"bags", 273}};
    std::map<std::string, int> first, stagesWith;
    for (const StageData* st : stages) {
        std::set<std::string> here;
        for (int m = 0; m < st->miMapCount; ++m) {
            const MapData* map = tables.mMapTable->Get(st->mMapName[static_cast<size_t>(m)]);
            ASSERT_NE(map, nullptr);
            here.merge(GimmicksOf(*map));
        }
        here.erase("bubbles");  // the geyser's
        std::vector<std::string> fresh;
        // A painting comes with its dust: the two come in together.
        const bool paintingsNew = !first.count("paintings") && here.count("paintings");
        for (const std::string& g : here) {
            ++stagesWith[g];
            if (!first.count(g)) {
                first[g] = st->miIndex;
                if (!(paintingsNew && g == "jewel dust")) fresh.push_back(g);
            }
        }
        EXPECT_LE(fresh.size(), 1u) << "stage " << st->miIndex << " brings in "
                                    << testing::PrintToString(fresh);
    }
    for (const auto& [gimmick, stage] : taught) {
        if (stage <= tables.miMaxStageNo)
            EXPECT_EQ(first.count(gimmick) ? first[gimmick] : 0, stage) << gimmick;
        else
            EXPECT_EQ(first.count(gimmick), 0u) << gimmick << " is taught on stage " << stage;
    }
    for (const char* gimmick :
         {"slates",     "front slates",     "prisons",        "ice",          "jewel tiles",   "virus",
          "webs",       "coloured slates",  "iron boxes",     "crayon boxes", "growing floor", "conveyors",
          "time bombs", "geysers",          "bamboo fences",  "castella",     "ink",           "ink drums",
          "icebergs",   "hanging scrolls",  "rockets",        "iron slates",  "blockers",      "artifacts",
          "marbles",    "time-bomb blocks", "fall directions"})
        EXPECT_GE(stagesWith[gimmick], 2) << gimmick;
    EXPECT_EQ(first.count("warps"), 0u);
}

// Every shipped stage, all its maps, built as the stage start builds it: nothing in motion and no cell
// holding two blocks; then every per-move step runs on each of its maps without an error, and whatever
// it starts comes to an end.
TEST_F(ShippedMaps, EveryStageBuildsStillAndTakesEveryPerMoveStep) {
    for (const StageData* st : stages) {
        SCOPED_TRACE("stage " + std::to_string(st->miIndex));
        engine::Engine eng(engine::Clock::Fixed(1.0 / 60.0));
        engine::tween::PlugIntoEngine(eng);
        engine::Random::InitState(static_cast<uint64_t>(st->miIndex));
        engine::LogCapture errors;
        BoardFixture board;
        for (int m = 0; m < st->miMapCount; ++m) {
            const MapData* map = tables.mMapTable->Get(st->mMapName[static_cast<size_t>(m)]);
            ASSERT_NE(map, nullptr);
            MapData& added = board.AddMap(Picture(*map));
            added.m_ListMissionType = map->m_ListMissionType;
            added.miPossibleBlock = map->miPossibleBlock;
            board.SetWayPoint(m, st->miWayPoint[static_cast<size_t>(m)]);
        }
        GameManager& gm = board.Build();
        gm.SetRandListSeed(static_cast<uint64_t>(st->miIndex));
        HitLog log(gm);
        const auto still = [&](const char* when) {
            std::set<std::pair<int, int>> taken;
            for (const BlockData* b : gm.mBlockDataList) {
                EXPECT_EQ(b->mState, BlockData::BlockState::Wait)
                    << when << ": block on " << b->miNo << "/" << b->miCellIdx;
                EXPECT_TRUE(taken.insert({b->miNo, b->miCellIdx}).second)
                    << when << ": two blocks on " << b->miNo << "/" << b->miCellIdx;
                EXPECT_TRUE(gm.IsPossibleBlockInCell(gm.GetCellData(b->miNo, b->miCellIdx)))
                    << when << ": block on " << b->miNo << "/" << b->miCellIdx;
            }
        };
        still("built");
        EXPECT_TRUE(errors.Lines(engine::LogLevel::Error).empty())
            << testing::PrintToString(errors.Lines(engine::LogLevel::Error));
        for (int m = 0; m < st->miMapCount; ++m) {
            gm.miCurFieldMapsIndex = m;
            if (gm.mBoardSite->IsConveyerStage) {
                gm.bProgressConveyer = true;
                gm.ConvayerCheck();
                eng.RunFrames(30);
                EXPECT_FALSE(gm.bProgressConveyer);
            }
            gm.GimmickCheck();
            gm.MaxSortInt = static_cast<int>(gm.InkCell.size());
            gm.InkSort();
            gm.IceMaker();
            gm.InfectionMulti01();
            gm.InfectionMulti02();
            gm.mGameState = GameState::InputWait;
            gm.DecreaseTimeBombCount();
            EXPECT_EQ(gm.mGameState, GameState::InputWait);  // no countdown runs out at the start
            gm.BubbleReset();
            gm.PaintingClearCheak();
            gm.Ink_SpreadSetting();
            gm.InkImgSetting();
            eng.RunFrames(60);
            still("after the per-move steps");
        }
        EXPECT_TRUE(errors.Lines(engine::LogLevel::Error).empty())
            << testing::PrintToString(errors.Lines(engine::LogLevel::Error));
        EXPECT_EQ(gm.mStageTimers.ActiveCount(), 0);
        gm.miCurFieldMapsIndex = 0;
    }
}

}  // namespace
