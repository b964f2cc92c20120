// Building the block and blast pools from their templates, and the block look-up the rules call many
// times a frame, on a full board of one map and of three.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "game/GameComponents.h"
#include "game/blocks/BlockData.h"
#include "game/board/EffectPoolList.h"
#include "game/core/GameManager.h"
#include "ui/UIComponents.h"

namespace {

void BM_BuildPools(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Paths::SetAssetsDir(TQ_ASSETS_DIR);
    engine::ui::RegisterUIComponents();
    RegisterGameComponents();
    engine::Engine eng;
    GameManager* gm = GameManager::Instance();
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::GameObject* list = engine::GameObject::Instantiate("Prefabs/Pool/PoolList");
        gm->mEffectPoolList = list->GetComponent<EffectPoolList>();
        gm->mPoolBlockList = list->Find("Block");
        gm->mPoolPangBlockList = list->Find("PangBlock");
        gm->mbPreLoadBlockComplete = false;
        state.ResumeTiming();
        gm->StartCoroutine("Co_LoadPreBlockObj", gm->Co_LoadPreBlockObj());
        frames = 0;
        while (!gm->mbPreLoadBlockComplete) {
            eng.RunFrame();
            ++frames;
        }
        state.PauseTiming();
        engine::GameObject::Destroy(list);
        eng.RunFrame();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["objects"] = 270 + 180 + 8 + 100 + 4;
}
BENCHMARK(BM_BuildPools)->Unit(benchmark::kMillisecond);

// maps full boards of 81 blocks; the look-ups ask the last map, past the blocks of the others.
void GetBlockDataMillion(benchmark::State& state, int maps) {
    engine::Log::SetStderr(false);
    engine::Engine eng;
    GameManager* gm = GameManager::Instance();
    engine::GameObject* list = engine::GameObject::Create("BlockList");
    for (int iNo = 0; iNo < maps; ++iNo) {
        for (int idx = 0; idx < 81; ++idx) {
            auto* b = engine::GameObject::Create("Block", list)->AddComponent<BlockData>();
            gm->AddBlockData(iNo, idx, b, static_cast<BlockType>(1 + 6 * ((idx + iNo) % 6)), 0);
        }
    }
    gm->miCurFieldMapsIndex = maps - 1;
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < 1000000; ++i) {
            BlockData* b = gm->GetBlockData(i % 81);
            found += b != nullptr;
            benchmark::DoNotOptimize(b);
        }
        if (found != 1000000) state.SkipWithError("a block was not found");
    }
    state.counters["blocks"] = static_cast<double>(gm->mBlockDataList.size());
}

void BM_GetBlockData1MillionOn81(benchmark::State& state) {
    GetBlockDataMillion(state, 1);
}
BENCHMARK(BM_GetBlockData1MillionOn81)->Unit(benchmark::kMillisecond);

void BM_GetBlockData1MillionOn243(benchmark::State& state) {
    GetBlockDataMillion(state, 3);
}
BENCHMARK(BM_GetBlockData1MillionOn243)->Unit(benchmark::kMillisecond);

}  // namespace
