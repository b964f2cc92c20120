// What a bot run spends around the stage's play: the start (Runtime::Start, the title, the loading, the
// tables, the lobby, up to the stage scene), the stage scene's build (its frames until the board first
// takes a swap: the cells, the block and blast pools, the first fill) and the teardown (~Runtime), each
// in CPU ms of the thread a run. The first run of a process reads and compiles what later runs keep, so
// it is measured apart (`Cold`, one run in a fresh process: run it alone with --benchmark_filter).
// Each phase runs in a function of its own, so callgrind can count one alone:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*StartPhase<true>*'
//       build/bench/bench_app --benchmark_filter=Warm/15
#include <benchmark/benchmark.h>
#include <time.h>

#include <memory>
#include <string>

#include "app/Runtime.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Singleton.h"
#include "game/core/GameManager.h"
#include "support/BenchDataDir.h"
#include "support/RunFigures.h"

namespace {

double ThreadCpuMs() {
    return benchfig::ThreadCpuSeconds() * 1e3;
}

constexpr int64_t kFrameLimit = 60 * 60;

// Written by each phase, so the measured and the warm-up instances stay apart (not folded into one).
volatile int gPhaseMark = 0;

std::unique_ptr<app::Runtime> MakeRun(uint64_t seed, const BenchDataDir& data, int stage) {
    return std::make_unique<app::Runtime>(benchfig::BotRunOptions(data.path.string(), seed, stage));
}

using benchfig::InStage;

bool SwapOpen() {
    const GameManager* gm = engine::Registered<GameManager>::Get();
    return gm && gm->IsSwapInputOpen();
}

// Runtime::Start and the frames before the stage scene. Measured: a run that is counted (the warm-up run
// before them is not), so callgrind can count only those ('*Phase<true>*').
template <bool Measured>
__attribute__((noinline)) bool StartPhase(app::Runtime& run) {
    gPhaseMark = Measured ? 1 : -1;
    if (!run.Start()) return false;
    while (!InStage(run) && run.FrameCount() < kFrameLimit) run.RunFrame();
    return InStage(run);
}

// The stage scene's frames until its board takes a swap.
template <bool Measured>
__attribute__((noinline)) bool BuildStagePhase(app::Runtime& run) {
    gPhaseMark = Measured ? 2 : -2;
    while (!SwapOpen() && run.FrameCount() < kFrameLimit) run.RunFrame();
    return SwapOpen();
}

template <bool Measured>
__attribute__((noinline)) void TearDownPhase(std::unique_ptr<app::Runtime>& run) {
    gPhaseMark = Measured ? 3 : -3;
    run.reset();
}

struct Figures {
    double start = 0, build = 0, teardown = 0;
};

template <bool Measured>
bool OneRun(uint64_t seed, int stage, Figures& f, std::string& error) {
    BenchDataDir data;
    auto run = MakeRun(seed, data, stage);
    const double c0 = ThreadCpuMs();
    if (!StartPhase<Measured>(*run)) {
        error = "the stage scene did not come";
        return false;
    }
    const double c1 = ThreadCpuMs();
    if (!BuildStagePhase<Measured>(*run)) {
        error = "the board did not take a swap";
        return false;
    }
    const double c2 = ThreadCpuMs();
    TearDownPhase<Measured>(run);
    const double c3 = ThreadCpuMs();
    f.start += c1 - c0;
    f.build += c2 - c1;
    f.teardown += c3 - c2;
    return true;
}

void Report(benchmark::State& state, const Figures& f, int64_t runs) {
    const double n = runs > 0 ? static_cast<double>(runs) : 1.0;
    state.counters["start_cpu_ms"] = f.start / n;
    state.counters["build_cpu_ms"] = f.build / n;
    state.counters["teardown_cpu_ms"] = f.teardown / n;
    state.counters["total_cpu_ms"] = (f.start + f.build + f.teardown) / n;
}

void Setup() {
    engine::Log::SetStderr(false);
    engine::Paths::SetAssetsDir(TQ_ASSETS_DIR);
}

// Runs after a first one in the process, the in-process playtest's case.
void BM_StartAndTearDownWarm(benchmark::State& state) {
    Setup();
    const int stage = static_cast<int>(state.range(0));
    std::string error;
    Figures warmUp;
    if (!OneRun<false>(1, stage, warmUp, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Figures f;
    int64_t runs = 0;
    uint64_t seed = 2;
    for (auto _ : state) {
        if (!OneRun<true>(seed++, stage, f, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        ++runs;
    }
    Report(state, f, runs);
}

// A process's first run (only the first benchmark a process runs sees it cold).
void BM_StartAndTearDownCold(benchmark::State& state) {
    Setup();
    const int stage = static_cast<int>(state.range(0));
    std::string error;
    Figures f;
    int64_t runs = 0;
    for (auto _ : state) {
        if (!OneRun<true>(1, stage, f, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        ++runs;
    }
    Report(state, f, runs);
}

BENCHMARK(BM_StartAndTearDownWarm)->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartAndTearDownCold)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
