// The bot's speed: whole stages played headless by the hint and greedy policies, the game in-process,
// counted as game seconds per wall second and per second of the thread's CPU time (one core; on a busy
// machine the CPU figure is the one to read), and stages per minute.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/DevAutoplay.h"
#include "app/Runtime.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "support/BenchDataDir.h"

namespace {

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void PlayStage(benchmark::State& state, const char* policy) {
    const int stage = static_cast<int>(state.range(0));
    engine::Log::SetStderr(false);
    engine::Paths::SetAssetsDir(TQ_ASSETS_DIR);
    int64_t frames = 0, stages = 0;
    double wall = 0.0, cpu = 0.0;
    uint64_t seed = 1;
    for (auto _ : state) {
        BenchDataDir data;
        app::RuntimeOptions o;
        o.headless = true;
        o.seed = seed++;
        o.dataDir = data.path.string();
        o.configPath = std::string(TQ_SOURCE_DIR) + "/config/settings.json";
        o.settingsPatch = {{"backend", {{"endpoint", "http://127.0.0.1:1/request/"}}}};
        o.stage = stage;
        o.autoplay = true;
        o.autoplayPolicy = policy;
        o.logFile = false;
        app::Runtime run(o);
        if (!run.Start()) {
            state.SkipWithError("the game did not start");
            return;
        }
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = ThreadCpuSeconds();
        run.RunUntil([&] { return run.Autoplay()->Finished(); }, 60 * 60 * 20);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        cpu += ThreadCpuSeconds() - c0;
        frames += run.FrameCount();
        ++stages;
        if (run.Autoplay()->Result() == app::DevAutoplay::Outcome::Failed) {
            state.SkipWithError(run.Autoplay()->Failure().c_str());
            return;
        }
    }
    state.counters["game_s_per_wall_s"] = wall > 0.0 ? static_cast<double>(frames) / 60.0 / wall : 0.0;
    state.counters["game_s_per_cpu_s"] = cpu > 0.0 ? static_cast<double>(frames) / 60.0 / cpu : 0.0;
    state.counters["stages_per_min"] = wall > 0.0 ? static_cast<double>(stages) * 60.0 / wall : 0.0;
    state.counters["stages_per_cpu_min"] = cpu > 0.0 ? static_cast<double>(stages) * 60.0 / cpu : 0.0;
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
