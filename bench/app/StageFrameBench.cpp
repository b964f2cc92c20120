// The stage scene's frames alone, as the bot plays them (greedy policy, stage given as the argument):
// CPU nanoseconds and, under callgrind, only these frames collected.
//
//   valgrind --tool=callgrind --collect-atstart=no build/bench/bench_app --benchmark_filter=StageFrames/15
#include <benchmark/benchmark.h>
#include <time.h>

#include <string>

#include "app/DevAutoplay.h"
#include "app/Runtime.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "support/BenchDataDir.h"
#include "support/RunFigures.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
// Flips callgrind's collection on or off, so calls must come in pairs: when a run starts with
// collection off, the first turns it on and the second off again.
#define TQ_COLLECT_TOGGLE() CALLGRIND_TOGGLE_COLLECT
#else
#define TQ_COLLECT_TOGGLE() ((void)0)
#endif

namespace {

using benchfig::ThreadCpuSeconds;

void BM_StageFrames(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Paths::SetAssetsDir(TQ_ASSETS_DIR);
    int64_t frames = 0;
    double cpu = 0.0;
    uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        BenchDataDir data;
        app::Runtime run(
            benchfig::BotRunOptions(data.path.string(), seed++, static_cast<int>(state.range(0)), "greedy"));
        if (!run.Start()) {
            state.SkipWithError("the game did not start");
            return;
        }
        // The cap of 72,000 frames, 20 minutes at 60 frames a second, ends a run whose bot never
        // finishes.
        while (!run.Autoplay()->Finished() && run.FrameCount() < 60 * 60 * 20) {
            // Asked before the frame runs, so the frame that brings the stage scene in is left out
            // of the figures.
            const bool inStage = benchfig::InStage(run);
            if (!inStage) {
                run.RunFrame();
                continue;
            }
            // The thread's clock is read outside the toggled span, which keeps its cost out of
            // callgrind's counts.
            const double c0 = ThreadCpuSeconds();
            TQ_COLLECT_TOGGLE();
            run.RunFrame();
            TQ_COLLECT_TOGGLE();
            cpu += ThreadCpuSeconds() - c0;
            ++frames;
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames);
    // The library's timer is paused during play, so this is the figure to read: 0.5 s of CPU over
    // 10,000 frames gives 50,000 ns.
    state.counters["cpu_ns_per_frame"] = frames > 0 ? cpu * 1e9 / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_StageFrames)->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
