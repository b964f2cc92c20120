// The frames of a board settling after its bottom three rows were cleared (every block searching,
// falling and sliding, new blocks coming in, and the settle check the rules run each frame), on one
// full map of 81 blocks and on the last of three (243 blocks in the live list), with the live list's
// cell index and with the plain walk over the list it replaces, and with no resting block skipped; and
// the frames of a settled board at rest.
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
#include "game/board/CellData.h"
#include "game/core/GameManager.h"
#include "game/data/MapTable.h"
#include "support/BenchDataDir.h"

namespace {

// An open map: every cell a plain tile falling down, a random first fill of six colours.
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

struct SettlingBoard {
    BenchDataDir data;
    std::unique_ptr<engine::Engine> eng;
    GameManager* gm = nullptr;

    explicit SettlingBoard(int maps) {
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
        eng->RunFrame();
    }

    // The settle check the rules run every frame while the board settles.
    bool Settled() const {
        if (gm->iSpecialPang > 0 || gm->iColorBombPang > 0) return false;
        for (int idx = 0; idx < 81; ++idx) {
            const BlockData* b = gm->GetBlockData(idx);
            if (b && b->mState != BlockData::BlockState::CheckMove) return false;
            if (!b && (!gm->CheckPrevStoneBlock(idx) || gm->CheckEmptyCell(idx))) return false;
        }
        return true;
    }

    // Clears the bottom three rows of the map in play and runs frames until the board has settled.
    int Settle() {
        for (int idx = 54; idx < 81; ++idx)
            if (BlockData* b = gm->GetBlockData(idx)) b->Death(true, true, false, false);
        gm->SetAllBlockState(BlockData::BlockState::CheckMove, 0.0f);
        int frames = 0;
        do {
            eng->RunFrame();
            ++frames;
        } while (!Settled() && frames < 1000);
        return frames;
    }
};

// With skip off no block at rest is skipped by the frame's run: each one's rest is checked every frame.
struct SkipMode {
    explicit SkipMode(bool skip) { BlocksState::sSkipCheck.off = !skip; }
    ~SkipMode() { BlocksState::sSkipCheck = {}; }
};

void SettleFrames(benchmark::State& state, int maps, bool scan, bool skip = true) {
    const SkipMode mode(skip);
    SettlingBoard board(maps);
    board.gm->mBlockDataList.SetScan(scan);
    int64_t frames = 0, settles = 0;
    for (auto _ : state) {
        frames += board.Settle();
        ++settles;
    }
    if (frames >= 1000 * settles) state.SkipWithError("the board did not settle");
    state.counters["blocks"] = static_cast<double>(board.gm->mBlockDataList.size());
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(settles);
    state.counters["per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SettleFrame81Indexed(benchmark::State& state) {
    SettleFrames(state, 1, false);
}
BENCHMARK(BM_SettleFrame81Indexed)->Unit(benchmark::kMillisecond);

void BM_SettleFrame81Naive(benchmark::State& state) {
    SettleFrames(state, 1, true);
}
BENCHMARK(BM_SettleFrame81Naive)->Unit(benchmark::kMillisecond);

void BM_SettleFrame243Indexed(benchmark::State& state) {
    SettleFrames(state, 3, false);
}
BENCHMARK(BM_SettleFrame243Indexed)->Unit(benchmark::kMillisecond);

void BM_SettleFrame243Naive(benchmark::State& state) {
    SettleFrames(state, 3, true);
}
BENCHMARK(BM_SettleFrame243Naive)->Unit(benchmark::kMillisecond);

void BM_SettleFrame81NoSkip(benchmark::State& state) {
    SettleFrames(state, 1, false, false);
}
BENCHMARK(BM_SettleFrame81NoSkip)->Unit(benchmark::kMillisecond);

void BM_SettleFrame243NoSkip(benchmark::State& state) {
    SettleFrames(state, 3, false, false);
}
BENCHMARK(BM_SettleFrame243NoSkip)->Unit(benchmark::kMillisecond);

// One frame of a settled board whose blocks all rest looking for a fall (as between a move's cascades),
// with the resting blocks skipped and with each one's rest checked.
void RestFrames(benchmark::State& state, int maps, bool skip) {
    const SkipMode mode(skip);
    SettlingBoard board(maps);
    if (board.Settle() >= 1000) return state.SkipWithError("the board did not settle");
    for (auto _ : state) board.eng->RunFrame();
    if (!board.Settled()) state.SkipWithError("the board moved");
}

void BM_RestFrame81(benchmark::State& state) {
    RestFrames(state, 1, true);
}
BENCHMARK(BM_RestFrame81)->Unit(benchmark::kMicrosecond);

void BM_RestFrame81NoSkip(benchmark::State& state) {
    RestFrames(state, 1, false);
}
BENCHMARK(BM_RestFrame81NoSkip)->Unit(benchmark::kMicrosecond);

}  // namespace
