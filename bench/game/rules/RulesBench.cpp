// The match pass the game-state loop runs on every Matching frame, on a full board without a run (the
// common case while a board settles), on one map of 81 blocks and on the last of three (243 blocks in
// the live list), through the live list's cell index and through the plain walk it replaces.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "game/blocks/BlockData.h"
#include "game/board/BoardSiteComponent.h"
#include "game/core/GameManager.h"
#include "game/data/MapTable.h"
#include "support/BenchDataDir.h"

namespace {

// An open map: every cell a plain tile falling down, a first fill of six colours (which lines up none).
MapData OpenMap(const std::string& name) {
    MapData map;
    map.mName = name;
    map.miMoveCount = 20;
    map.m_ListMissionType = {0, 0, 0};
    map.miPossibleBlock = {1, 1, 1, 1, 1, 1, 0};
    for (int i = 0; i < 81; ++i) {
        map.maBlock.push_back("0");
        map.maBTile.push_back("1");
        map.maFTile.push_back("0");
        map.maDir.push_back(std::to_string(i + 9));
        map.maTimeBomb.push_back("0");
    }
    for (auto* l : {&map.maBlock, &map.maBTile, &map.maFTile, &map.maDir, &map.maTimeBomb}) l->push_back("");
    MapTable::ReadCells(map);
    return map;
}

struct FullBoard {
    BenchDataDir data;
    std::unique_ptr<engine::Engine> eng;
    GameManager* gm = nullptr;

    explicit FullBoard(int maps) {
        engine::Log::SetStderr(false);
        engine::Paths::SetAssetsDir(TQ_ASSETS_DIR);
        engine::Settings::Load(std::string(TQ_SOURCE_DIR) + "/config/settings.json");
        eng = std::make_unique<engine::Engine>(engine::Clock::Fixed(), 7);
        gm = GameManager::Instance();
        engine::GameObject* field = engine::GameObject::Create("Field");
        auto* site = field->AddComponent<BoardSiteComponent>();
        site->mCellListObj = engine::GameObject::Create("CellList", field);
        site->mBlockListObj = engine::GameObject::Create("BlockList", field);
        site->mCellPrefab = "";
        engine::GameObject* pool = engine::GameObject::Create("BlockPool", field);
        gm->mPoolBlockList = pool;
        gm->mBlockDataRingBuffer = RingBuffer<BlockData>();
        for (int i = 0; i < 300; ++i) {
            engine::GameObject* o = engine::GameObject::Create("Block", pool);
            gm->mBlockDataRingBuffer.Add(o->AddComponent<BlockData>());
            o->SetActive(false);
        }
        gm->mMapTable = std::make_unique<MapTable>();
        gm->mCurStageData = StageData();
        gm->mCurStageData.miIndex = 1;
        gm->mCurStageData.miMapCount = maps;
        for (int i = 0; i < maps; ++i) {
            const std::string name = "Open" + std::to_string(i);
            gm->mMapTable->mMapDataDic[name] = OpenMap(name);
            gm->mCurStageData.mMapName[static_cast<size_t>(i)] = name;
            gm->mCurStageData.miWayPoint[static_cast<size_t>(i)] = i + 1;
        }
        gm->mCurMapData = gm->mMapTable->mMapDataDic["Open0"];
        gm->mTypeList = {BlockType::RedBlock,   BlockType::OrangeBlock, BlockType::YellowBlock,
                         BlockType::GreenBlock, BlockType::BlueBlock,   BlockType::PurpleBlock,
                         BlockType::DisBLv01};
        engine::Random::InitState(11);
        gm->CreateCellBlockData(*site);
        gm->miCurFieldMapsIndex = maps - 1;  // the last map: a walk passes every other map's blocks
    }
};

void MatchPass(benchmark::State& state, int maps, bool scan) {
    FullBoard board(maps);
    board.gm->mBlockDataList.SetScan(scan);
    for (auto _ : state) {
        board.gm->CheckMatch();
        benchmark::DoNotOptimize(board.gm->maMatch);
    }
    if (!board.gm->mXMatchList.empty() || !board.gm->mYMatchList.empty()) state.SkipWithError("a run stood");
    state.counters["blocks"] = static_cast<double>(board.gm->mBlockDataList.size());
}

void BM_CheckMatch81Indexed(benchmark::State& state) {
    MatchPass(state, 1, false);
}
BENCHMARK(BM_CheckMatch81Indexed)->Unit(benchmark::kMicrosecond);

void BM_CheckMatch81Naive(benchmark::State& state) {
    MatchPass(state, 1, true);
}
BENCHMARK(BM_CheckMatch81Naive)->Unit(benchmark::kMicrosecond);

void BM_CheckMatch243Indexed(benchmark::State& state) {
    MatchPass(state, 3, false);
}
BENCHMARK(BM_CheckMatch243Indexed)->Unit(benchmark::kMicrosecond);

void BM_CheckMatch243Naive(benchmark::State& state) {
    MatchPass(state, 3, true);
}
BENCHMARK(BM_CheckMatch243Naive)->Unit(benchmark::kMicrosecond);

}  // namespace
