#pragma once
// BoardFixture: a stage's board built from a small text picture of each map's five layers, for every
// board, block and rule test. Needs a live engine::Engine; the board goes on GameManager::Instance().
//
// A map picture holds up to five layers, each a header line ("blocks", "back", "front", "dir",
// "timebomb") followed by 9 rows of 9 codes separated by blanks, row 0 (the top) first; a layer left
// out takes its default everywhere. Everything after "#" on a line is a comment. A code is the cell
// code of the map files (an integer; in the direction layer also "x_N" or "L_N") or a symbol:
//
//   blocks    .  Random (0, the default)    _  empty (50)    R O Y G B P  the six colours
//             K  colour bomb (37)
//   back      .  Normal (1, the default)    _  a hole (0)
//   front     .  none (0, the default)
//   dir       .  falls to the cell below (the default; a hole's default points off the board, 9999)
//             x  falls to the cell below and is never fed
//   timebomb  .  no countdown (0, the default)
//
// The maps are built by the stage set-up itself (GameManager::CreateCellBlockData): Build reads each
// map's codes into its typed cells as the map table does (MapTable::ReadCells), then per map one
// dictionary of 81 cells, every cell set up from its codes, a block from the fixture's pool on every
// cell that can hold one (code 50 marks it empty instead; a random code takes its first-fill colour),
// the fall paths linked and the passes over the first map run. The map table would refuse a map with
// a code the level rules refuse; the fixture keeps it, and the set-up makes that cell a hole.
//
//   Mode::Headless   bare cell and block objects: no template, nothing to draw (the default)
//   Mode::Templates  cells made from "Prefabs/UI/Cell", blocks from "Prefabs/Block/Block"
//
// Positions follow the field's grid: map i stands on way point i + 1 unless SetWayPoint says otherwise,
// the square of way point w has its origin at (675 * ((w - 1) % 3), -675 * ((w - 1) / 3)), and cell
// (x, y) stands at that origin plus (75 * x, -75 * y).
//
//   engine::Engine eng;
//   BoardFixture board;
//   board.AddMap(R"(
//     blocks
//     R R O . . . . . .
//     ...                     # 9 rows
//     front
//     18 . . . . . . . .
//     ...)");
//   board.Build();
//   CellData* cell = board.Cell(0, 0, 0);      // map 0, column 0, row 0
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "game/GameComponents.h"
#include "game/blocks/BlockData.h"
#include "game/board/BoardSiteComponent.h"
#include "game/board/CellData.h"
#include "game/core/GameManager.h"
#include "game/data/MapTable.h"
#include "ui/UIComponents.h"

class BoardFixture {
  public:
    enum class Mode { Headless, Templates };
    enum Layer { kBlocks = 0, kBack = 1, kFront = 2, kDir = 3, kTimeBomb = 4 };

    // Adds a map from its picture. The map row answered (its codes as MapData holds them, element
    // x + 9 * y of each layer) stays valid; its moves, allowed kinds, missions and codes can be set
    // before Build.
    MapData& AddMap(std::string_view picture) {
        MapData map;
        map.mName = "FixtureMap" + std::to_string(mMaps.size());
        map.miMoveCount = 20;
        map.m_ListMissionType = {0, 0, 0};
        map.miPossibleBlock = {1, 1, 1, 1, 1, 1, 0};
        std::array<std::vector<std::string>*, 5> layers = {&map.maBlock, &map.maBTile, &map.maFTile,
                                                           &map.maDir, &map.maTimeBomb};
        std::array<bool, 81> dirGiven{};
        for (auto* l : layers) l->assign(81, "");
        for (int i = 0; i < 81; ++i) {
            map.maBlock[i] = "0";
            map.maBTile[i] = "1";
            map.maFTile[i] = "0";
            map.maDir[i] = std::to_string(i + 9);
            map.maTimeBomb[i] = "0";
        }
        std::istringstream in{std::string(picture)};
        std::string line;
        int layer = -1, row = 0;
        while (std::getline(in, line)) {
            if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
            std::istringstream words(line);
            std::vector<std::string> cells;
            for (std::string w; words >> w;) cells.push_back(w);
            if (cells.empty()) continue;
            if (cells.size() == 1) {
                static const char* kNames[] = {"blocks", "back", "front", "dir", "timebomb"};
                int named = -1;
                for (int l = 0; l < 5; ++l)
                    if (cells[0] == kNames[l]) named = l;
                if (named >= 0) {
                    EXPECT_TRUE(layer < 0 || row == 9) << "layer " << layer << " has " << row << " rows";
                    layer = named;
                    row = 0;
                    continue;
                }
            }
            EXPECT_GE(layer, 0) << "a row before any layer header: " << line;
            EXPECT_EQ(cells.size(), 9u) << "a row of other than 9 codes: " << line;
            EXPECT_LT(row, 9) << "more than 9 rows in layer " << layer;
            if (layer < 0 || cells.size() != 9 || row >= 9) continue;
            for (int x = 0; x < 9; ++x) {
                const int idx = x + 9 * row;
                (*layers[layer])[idx] = Code(layer, idx, cells[x]);
                if (layer == kDir && cells[x] != ".") dirGiven[idx] = true;
            }
            ++row;
        }
        EXPECT_TRUE(layer < 0 || row == 9) << "layer " << layer << " has " << row << " rows";
        for (int i = 0; i < 81; ++i)
            if (!dirGiven[i] && map.maBTile[i] == "0") map.maDir[i] = "9999";
        for (auto* l : layers) l->push_back("");  // a cell file's layers end with one empty element
        mMaps.push_back(map);
        mWayPoints.push_back(static_cast<int>(mMaps.size()));
        return mMaps.back();
    }

    void SetWayPoint(int iNo, int wayPoint) { mWayPoints.at(static_cast<size_t>(iNo)) = wayPoint; }
    // Forgets the maps added, so that the next Build makes a stage of new ones.
    void ClearMaps() {
        mMaps.clear();
        mWayPoints.clear();
    }

    // Builds the board of every map added, map 0 being played, through the stage set-up
    // (GameManager::CreateCellBlockData) on a site of the fixture's own, with a block pool of
    // SetPoolSize blocks (270 unless set) that does not grow. A board built before in the same engine
    // is torn down at the end of the frame.
    GameManager& Build(Mode mode = Mode::Headless) {
        BoardSite& site = MakeSite(mode);
        GameManager* gm = GameManager::Instance();
        if (!gm->mMapTable) gm->mMapTable = std::make_unique<MapTable>();
        gm->mCurStageData = StageData();
        gm->mCurStageData.miIndex = 1;
        gm->mCurStageData.miMapCount = static_cast<int>(mMaps.size());
        for (size_t i = 0; i < mMaps.size() && i < 6; ++i) {
            MapTable::ReadCells(mMaps[i]);  // a refused code stays as the fault of its cell
            gm->mMapTable->mMapDataDic[mMaps[i].mName] = mMaps[i];
            gm->mCurStageData.mMapName[i] = mMaps[i].mName;
            gm->mCurStageData.miWayPoint[i] = mWayPoints[i];
        }
        gm->mCurMapData = mMaps.empty() ? MapData() : mMaps[0];
        gm->mCellDataDicList.clear();
        gm->mBlockDataList.clear();
        gm->ResetRocketsInkIce();
        gm->miRemainGoldBarCnt = 0;
        gm->miRemainCrayonCnt = 0;
        gm->miCurFieldMapsIndex = 0;
        gm->mTypeList = {BlockType::RedBlock,   BlockType::OrangeBlock, BlockType::YellowBlock,
                         BlockType::GreenBlock, BlockType::BlueBlock,   BlockType::PurpleBlock,
                         BlockType::DisBLv01};
        gm->CreateCellBlockData(site);
        return *gm;
    }

    // A fresh site for a board (cell and block lists under the root "Board") and a fresh block pool of
    // SetPoolSize blocks on the manager, which does not grow; the board built before is torn down at
    // the end of the frame. Build makes one; a test may build a stage on it itself.
    BoardSite& MakeSite(Mode mode = Mode::Headless) {
        if (mode == Mode::Templates) {
            engine::ui::RegisterUIComponents();
            RegisterGameComponents();
        }
        GameManager* gm = GameManager::Instance();
        EXPECT_NE(gm, nullptr);
        if (engine::GameObject* old = mRoot.Get()) engine::GameObject::Destroy(old);
        mRoot = engine::GameObject::Create("Board");
        mCellList = engine::GameObject::Create("CellList", mRoot.Get());
        mBlockList = engine::GameObject::Create("BlockList", mRoot.Get());
        mPool = engine::GameObject::Create("BlockPool", mRoot.Get());
        mSite = mRoot->AddComponent<BoardSiteComponent>();
        mSite->mCellListObj = mCellList;
        mSite->mBlockListObj = mBlockList;
        mSite->mCellPrefab = mode == Mode::Templates ? "Prefabs/UI/Cell" : "";
        gm->mEffectPoolList.Reset();  // no template to grow the pool from
        gm->mPoolBlockList = mPool;
        gm->mBlockDataRingBuffer = RingBuffer<BlockData>();
        for (int i = 0; i < mPoolSize; ++i) {
            engine::GameObject* bo = mode == Mode::Templates
                                         ? engine::GameObject::Instantiate("Prefabs/Block/Block", mPool)
                                         : engine::GameObject::Create("Block", mPool);
            EXPECT_NE(bo, nullptr);
            if (!bo) break;
            auto* block = bo->AddComponent<BlockData>();
            bo->SetActive(false);
            gm->mBlockDataRingBuffer.Add(block);
        }
        return *mSite;
    }

    // The size of the block pool the next Build makes.
    void SetPoolSize(int blocks) { mPoolSize = blocks; }

    GameManager& Hub() const { return *GameManager::Instance(); }
    CellData* Cell(int iNo, int x, int y) const { return Hub().GetCellData(iNo, GameManager::GetIdx(x, y)); }
    CellData* Cell(int iNo, int idx) const { return Hub().GetCellData(iNo, idx); }
    BlockData* Block(int iNo, int x, int y) const {
        return Hub().GetBlockData(iNo, GameManager::GetIdx(x, y));
    }
    const MapData& Map(int iNo) const { return mMaps.at(static_cast<size_t>(iNo)); }
    engine::GameObject* Root() const { return mRoot.Get(); }
    engine::GameObject* BlockList() const { return mBlockList; }
    engine::GameObject* Pool() const { return mPool; }
    BoardSite* Site() const { return mSite; }

    // One layer of a picture: the header, then every cell "." but those given by index.
    //   board.AddMap(BoardFixture::Grid("dir", {{0, "x_9"}, {19, "20"}}));
    static std::string Grid(std::string_view layer, const std::map<int, std::string>& codes) {
        std::string out = std::string(layer) + "\n";
        for (int idx = 0; idx < 81; ++idx) {
            auto it = codes.find(idx);
            out += it == codes.end() ? "." : it->second;
            out += idx % 9 == 8 ? '\n' : ' ';
        }
        return out;
    }

    // The first run of three blocks of one colour in a row or column of map iNo ("x,y across" or
    // "x,y down"), empty when there is none.
    static std::string FindRun(const GameManager& gm, int iNo) {
        auto colour = [&](int x, int y) {
            const BlockData* b = gm.GetBlockData(iNo, GameManager::GetIdx(x, y));
            const int t = b ? static_cast<int>(b->mType) : 0;
            return (t >= 1 && t <= 31 && (t - 1) % 6 == 0) ? t : 0;
        };
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) {
                const int c = colour(x, y);
                if (!c) continue;
                if (x <= 6 && colour(x + 1, y) == c && colour(x + 2, y) == c)
                    return std::to_string(x) + "," + std::to_string(y) + " across";
                if (y <= 6 && colour(x, y + 1) == c && colour(x, y + 2) == c)
                    return std::to_string(x) + "," + std::to_string(y) + " down";
            }
        return {};
    }

    // A block layer of the six colours with no two neighbours alike, so no run stands on the board.
    static std::string NoMatchBlocks() {
        static const char kColours[] = {'R', 'O', 'Y', 'G', 'B', 'P'};
        std::string out = "blocks\n";
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 9; ++x) {
                out += kColours[(x + 2 * y) % 6];
                out += x < 8 ? ' ' : '\n';
            }
        }
        return out;
    }

  private:
    static std::string Code(int layer, int idx, const std::string& token) {
        if (layer == kDir) {
            if (token == ".") return std::to_string(idx + 9);
            if (token == "x") return "x_" + std::to_string(idx + 9);
            return token;
        }
        struct Symbol {
            const char* text;
            const char* code;
        };
        static const Symbol kBlockSymbols[] = {{".", "0"},  {"_", "50"}, {"R", "1"},  {"O", "7"}, {"Y", "13"},
                                               {"G", "19"}, {"B", "25"}, {"P", "31"}, {"K", "37"}};
        static const Symbol kBackSymbols[] = {{".", "1"}, {"_", "0"}};
        static const Symbol kOtherSymbols[] = {{".", "0"}};
        if (layer == kBlocks) {
            for (const auto& s : kBlockSymbols)
                if (token == s.text) return s.code;
        } else if (layer == kBack) {
            for (const auto& s : kBackSymbols)
                if (token == s.text) return s.code;
        } else {
            for (const auto& s : kOtherSymbols)
                if (token == s.text) return s.code;
        }
        return token;
    }

    std::deque<MapData> mMaps;
    std::vector<int> mWayPoints;
    engine::Ref<engine::GameObject> mRoot;
    engine::GameObject* mCellList = nullptr;
    engine::GameObject* mBlockList = nullptr;
    engine::GameObject* mPool = nullptr;
    BoardSite* mSite = nullptr;
    int mPoolSize = 270;
};
