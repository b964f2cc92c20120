// The gimmicks of the stages we ship, built into boards from the built level tables: every piece of a
// group finds its parent, every clock goes off after its hits and its blast lets go of the board, every
// crayon box goes once its colours have been matched beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "HitLog.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "game/board/CellData.h"
#include "game/board/TileTraits.h"
#include "game/core/GameManager.h"
#include "game/data/DataState.h"
#include "game/data/MapTable.h"
#include "game/data/MemoryStageProgressStore.h"
#include "game/data/StageTable.h"
#include "tween/EngineTweens.h"

namespace {

using T = TileType;

using MemoryStore = MemoryStageProgressStore;

// The map's five layers as a fixture picture of raw codes.
std::string Picture(const MapData& map) {
    const std::pair<const char*, const std::vector<std::string>*> layers[] = {{"blocks", &map.maBlock},
                                                                              {"back", &map.maBTile},
                                                                              {"front", &map.maFTile},
                                                                              {"dir", &map.maDir},
                                                                              {"timebomb", &map.maTimeBomb}};
    std::string out;
    for (const auto& [name, codes] : layers) {
        out += std::string(name) + "\n";
        for (int i = 0; i < 81; ++i) out += (*codes)[static_cast<size_t>(i)] + (i % 9 == 8 ? "\n" : " ");
    }
    return out;
}

struct ShippedMaps : ::testing::Test {
    DataState tables;
    MemoryStore store;
    std::vector<const MapData*> maps;

    void SetUp() override {
        ASSERT_TRUE(engine::Settings::Load(std::string(TQ_SOURCE_DIR) + "/config/settings.json"));
        engine::LogCapture log;
        ASSERT_TRUE(tables.LoadLevelTables(store));
        for (int i = 1; i <= tables.miMaxStageNo; ++i) {
            const StageData* st = tables.mStageTable->Get(i);
            ASSERT_NE(st, nullptr);
            for (int m = 0; m < st->miMapCount; ++m) maps.push_back(tables.mMapTable->Get(st->mMapName[m]));
        }
    }
    void TearDown() override { engine::Settings::Set(nlohmann::json::object()); }
};

TEST_F(ShippedMaps, StagesWithTheBoardsGimmicksAreShipped) {
    EXPECT_GE(tables.miMaxStageNo, 40);
    std::map<std::string, int> seen;
    for (const MapData* map : maps) {
        for (const std::string& code : map->maFTile) {
            TileType t = T::None;
            if (!CellData::ReadTileCode(code, t)) continue;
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
        for (const std::string& code : map->maFTile) {
            TileType t = T::None;
            if (CellData::ReadTileCode(code, t) && static_cast<int>(t) >= 110 && static_cast<int>(t) <= 114)
                ++castella;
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

}  // namespace
