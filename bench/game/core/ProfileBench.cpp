// The game manager's Init with a full stored profile: the store opened from its file, every profile key
// read and checked, and what Init stores back committed.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "game/core/GameManager.h"
#include "platform/PreferenceStore.h"
#include "support/BenchDataDir.h"

namespace {

void BM_InitFullProfile(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Settings::Load(std::string(TQ_SOURCE_DIR) + "/config/settings.json");
    BenchDataDir data;
    {
        // The profile of a player some 300 stages in: every key Init reads, the gallery flags, the
        // stars and clear flags of each stage, the leave time.
        engine::Engine eng(engine::Clock::Fixed(), 7);
        GameManager& gm = *GameManager::Instance();
        gm.SetiClearLevel(300);
        gm.SetiCoin(12345);
        gm.SetTutorialLook("0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,1,1,1,1,1");
        gm.SetInt_admission(3);
        gm.SetInt_Time_Admission(600);
        for (int i = 0; i < 18; ++i) {
            gm.SavePictureIsNewData(i % 2, i);
            gm.SavePictureIsLookData(0, i);
        }
        for (int s = 1; s <= 300; ++s) {
            gm.StoredStageProgress().SetStars(s, s % 4);
            gm.StoredStageProgress().SetClearFlag(s, 0);
        }
        eng.Shutdown();
    }
    state.counters["entries"] = static_cast<double>(platform::PreferenceStore::Shared().Keys().size());
    bool dotted = false;
    for (auto _ : state) {
        // Another spelling of the same folder makes the shared store open the file afresh.
        engine::Paths::SetDataDir(dotted ? data.path / "." : data.path);
        dotted = !dotted;
        engine::Engine eng(engine::Clock::Fixed(), 7);
        GameManager* gm = GameManager::Instance();  // opens the store, runs Init
        benchmark::DoNotOptimize(gm->iCoin());
        state.PauseTiming();
        eng.Shutdown();
        state.ResumeTiming();
    }
    engine::Paths::SetDataDir(data.path);
}
BENCHMARK(BM_InitFullProfile)->Unit(benchmark::kMillisecond);

}  // namespace
