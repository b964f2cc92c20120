// The bot's speed: whole stages played headless by the hint and greedy policies, the game in-process,
// counted as game seconds per wall second and per second of the thread's CPU time (one core; on a busy
// machine the CPU figure is the one to read), and stages per minute; the stage's play alone and the
// start before it (title and lobby) also apart.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/DevAutoplay.h"
#include "app/Runtime.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "support/BenchDataDir.h"
#include "support/RunFigures.h"

namespace {

using benchfig::InStage;
using benchfig::ThreadCpuSeconds;

void PlayStage(benchmark::State& state, const char* policy) {
    const int stage = static_cast<int>(state.range(0));
    engine::Log::SetStderr(false);
    engine::Paths::SetAssetsDir(TQ_ASSETS_DIR);
    int64_t frames = 0, stageFrames = 0, stages = 0;
    double wall = 0.0, cpu = 0.0, stageCpu = 0.0;
    uint64_t seed = 1;
    for (auto _ : state) {
        BenchDataDir data;
        app::Runtime run(benchfig::BotRunOptions(data.path.string(), seed++, stage, policy));
        if (!run.Start()) {
            state.SkipWithError("the game did not start");
            return;
        }
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = ThreadCpuSeconds();
        while (!run.Autoplay()->Finished() && run.FrameCount() < 60 * 60 * 20) {
            const bool inStage = InStage(run);
            const double f0 = inStage ? ThreadCpuSeconds() : 0.0;
            run.RunFrame();
            if (inStage) {
                stageCpu += ThreadCpuSeconds() - f0;
                ++stageFrames;
            }
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        cpu += ThreadCpuSeconds() - c0;
        frames += run.FrameCount();
        ++stages;
        if (run.Autoplay()->Result() == app::DevAutoplay::Outcome::Failed) {
            state.SkipWithError(run.Autoplay()->Failure().c_str());
            return;
        }
    }
    auto per = [](double n, double d) { return d > 0.0 ? n / d : 0.0; };
    // The whole run: title, lobby and stage.
    state.counters["game_s_per_wall_s"] = per(static_cast<double>(frames) / 60.0, wall);
    state.counters["game_s_per_cpu_s"] = per(static_cast<double>(frames) / 60.0, cpu);
    state.counters["stages_per_min"] = per(static_cast<double>(stages) * 60.0, wall);
    state.counters["stages_per_cpu_min"] = per(static_cast<double>(stages) * 60.0, cpu);
    // The stage's play alone, from the stage scene's first frame to the result.
    state.counters["play_game_s_per_cpu_s"] = per(static_cast<double>(stageFrames) / 60.0, stageCpu);
    state.counters["start_cpu_ms"] = per((cpu - stageCpu) * 1000.0, static_cast<double>(stages));
}

void BM_BotPlaysStageHint(benchmark::State& state) {
    PlayStage(state, "hint");
}
void BM_BotPlaysStageGreedy(benchmark::State& state) {
    PlayStage(state, "greedy");
}
// Stage 1 (one map, plain blocks), 10 (a wall of blockers), 15 (two maps).
BENCHMARK(BM_BotPlaysStageHint)->Arg(1)->Arg(10)->Arg(15)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BotPlaysStageGreedy)->Arg(1)->Arg(10)->Arg(15)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
