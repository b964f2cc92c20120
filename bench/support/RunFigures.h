#pragma once
// What the app benchmarks measure a run by: the thread's CPU time, and whether a frame is the stage's.
#include <cstdint>
#include <ctime>
#include <string>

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

// A headless bot run of `stage` on a fresh data folder, its backend unreachable, no log file; the
// default policy where `policy` is empty.
inline app::RuntimeOptions BotRunOptions(const std::string& dataDir, uint64_t seed, int stage,
                                         const std::string& policy = "") {
    app::RuntimeOptions o;
    o.headless = true;
    o.seed = seed;
    o.dataDir = dataDir;
    o.configPath = std::string(TQ_SOURCE_DIR) + "/config/settings.json";
    o.settingsPatch = {{"backend", {{"endpoint", "http://127.0.0.1:1/request/"}}}};
    o.stage = stage;
    o.autoplay = true;  // it answers the stage's popups as a player would
    if (!policy.empty()) o.autoplayPolicy = policy;
    o.logFile = false;
    return o;
}

}  // namespace benchfig
