#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "platform/sdl/SdlWindow.h"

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

    const std::string configPath =
        opt.configPath.empty() ? (engine::Paths::ExeDir() / "config" / "settings.json").string() : opt.configPath;
    if (!engine::Settings::Load(configPath, &error)) {
        std::fprintf(stderr, "cannot start: %s\n", error.c_str());
        return 1;
    }
    if (!opt.dataDir.empty()) engine::Paths::SetDataDir(opt.dataDir);
    if (!engine::Paths::EnsureDataDir()) return 1;
    engine::Log::OpenFile((engine::Paths::DataDir() / "tarsel-quillon.log").string());
    engine::LogDebug("data folder " + engine::Paths::DataDir().string());

    long frame = 0;
    if (opt.headless) {
        while (!opt.frames || frame < *opt.frames) ++frame;
        return 0;
    }
    platform::SdlWindow window;
    if (!window.Open(engine::Settings::GetString("window.title", "Tarsel Quillon"),
                     engine::Settings::GetInt("window.width", 540), engine::Settings::GetInt("window.height", 960)))
        return 1;
    while (!window.CloseRequested() && (!opt.frames || frame < *opt.frames)) {
        window.PumpEvents();
        window.Present();
        ++frame;
    }
    return 0;
}
