/*
 * Parses the command line, copies the options into the runtime's own struct, then starts the
 * runtime, runs its loop and saves a screenshot if asked. The exit status is 2 for bad arguments,
 * 1 when the start or the screenshot fails, and otherwise the loop's result.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runtime.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::Options opt;
    std::string error;
    if (!app::ParseOptions(args, opt, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), app::UsageText().c_str());
        return 2;
    }
    if (opt.help) {
        std::fputs(app::UsageText().c_str(), stdout);
        return 0;
    }

    app::RuntimeOptions ro;
    ro.headless = opt.headless;
    ro.seed = opt.seed;
    ro.dataDir = opt.dataDir;
    ro.configPath = opt.configPath;
    ro.show = opt.show;
    ro.stage = opt.stage;
    ro.autoplay = opt.autoplay;
    ro.lobby = opt.lobby;
    ro.popup = opt.popup;
    // An empty option leaves RuntimeOptions' own value in place.
    if (!opt.policy.empty()) ro.autoplayPolicy = opt.policy;
    ro.autoplayReplayOut = opt.replayOut;
    ro.autoplayReplay = opt.replay;
    app::Runtime runtime(ro);
    if (!runtime.Start()) return 1;  // the cause is logged
    int status = runtime.RunLoop(opt.frames);
    // A failed screenshot replaces the loop's status.
    if (!opt.screenshot.empty() && !runtime.SaveScreenshot(opt.screenshot)) status = 1;
    return status;
}
