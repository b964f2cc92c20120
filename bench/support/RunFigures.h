#pragma once
// What the app benchmarks measure a run by: the thread's CPU time, and whether a frame is the stage's.
#include <ctime>

#include "app/Runtime.h"

namespace benchfig {

// CPU seconds the calling thread has used.
inline double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The game's scene a frame began in, as the figures split it: the start (title and lobby, the tables
// loaded) and the stage's play (the stage scene, to its result popup).
inline bool InStage(app::Runtime& run) {
    return run.Engine().ActiveSceneName() == "Game";
}

}  // namespace benchfig
