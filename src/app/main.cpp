#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/Components.h"
#include "app/Options.h"
#include "app/Tweens.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "platform/Audio.h"
#include "platform/HeadlessRenderer.h"
#include "platform/HttpClient.h"
#include "platform/ImageDecoder.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSoftwareTarget.h"
#include "platform/sdl/SdlWindow.h"
#include "services/Services.h"
#include "services/ui/ServiceOverlay.h"
#include "ui/UIRoot.h"
#include "ui/UISystem.h"

namespace {

// The layers above the engine join the frame through its hooks (engine/Engine.h has the order).
void PlugInLayers(engine::Engine& eng) {
    app::PlugInTweens(eng);
    // Sound positions and the outside services move in real time; their answers reach the game here.
    eng.AddFrameHook(engine::FramePhase::Input, [] {
        platform::AudioBackend::Current().Update(engine::Time::UnscaledDeltaTime());
        services::Services::Update(engine::Time::UnscaledDeltaTime());
    });
}

// The window going to the background (minimized, or the app sent away on a phone) pauses the app;
// coming back resumes it. Read from SDL's events while the window pumps them.
int WatchPause(void* paused, SDL_Event* e) {
    bool& flag = *static_cast<bool*>(paused);
    if (e->type == SDL_APP_WILLENTERBACKGROUND) flag = true;
    if (e->type == SDL_APP_DIDENTERFOREGROUND) flag = false;
    if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_MINIMIZED) flag = true;
    if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_RESTORED) flag = false;
    return 1;
}

uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// --show: one template under a fresh UI root in the empty scene.
bool ShowTemplate(const std::string& path) {
    auto* root = engine::GameObject::Create("UI Root");
    root->AddComponent<engine::ui::UIRoot>();
    if (!engine::GameObject::Instantiate(path, root)) {
        engine::LogError("cannot show \"" + path + "\"");
        return false;
    }
    return true;
}

// --screenshot: the last frame drawn again by the software renderer, as a PNG.
bool SaveScreenshot(const platform::DrawList& frame, const std::string& path) {
    platform::SdlSoftwareTarget target(static_cast<int>(platform::kReferenceWidth),
                                       static_cast<int>(platform::kReferenceHeight));
    if (!target.Ok()) return false;
    target.Render(frame);
    if (!target.SavePng(path)) return false;
    engine::LogDebug("screenshot " + path);
    return true;
}

}  // namespace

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

    const std::string configPath = opt.configPath.empty()
                                       ? (engine::Paths::ExeDir() / "config" / "settings.json").string()
                                       : opt.configPath;
    if (!engine::Settings::Load(configPath, &error)) return 1;  // the error, naming the file, is logged
    const std::string levelName = engine::Settings::GetString("logLevel", "debug");
    engine::LogLevel level = engine::LogLevel::Debug;
    const bool levelKnown = engine::Log::ParseLevel(levelName, level);
    engine::Log::SetMinLevel(levelKnown ? level : engine::LogLevel::Debug);
    if (!opt.dataDir.empty()) engine::Paths::SetDataDir(opt.dataDir);
    if (!engine::Paths::EnsureDataDir()) return 1;
    engine::Log::OpenFile((engine::Paths::DataDir() / "tarsel-quillon.log").string());
    engine::LogDebug("data folder " + engine::Paths::DataDir().string());
    if (!levelKnown)
        engine::LogWarning("settings " + configPath + ": logLevel \"" + levelName +
                           "\" is not debug, warning or error; logging everything");

    // Declared before the engine so they outlive every source and picture the scenes hold.
    platform::SdlImageDecoder imageDecoder;
    platform::ImageDecoder::SetCurrent(&imageDecoder);
    platform::SdlAudio sdlAudio;
    if (!opt.headless && sdlAudio.Open()) platform::AudioBackend::SetCurrent(&sdlAudio);
    // Requests still out at the end are stopped and their callbacks dropped.
    platform::HttpClient http;
    platform::HttpClient::SetCurrent(&http);

    // Headless runs step a fixed 1/60 s; the window follows the wall clock.
    const uint64_t seed = opt.seed ? *opt.seed : ClockSeed();
    engine::Engine eng(opt.headless ? engine::Clock::Fixed() : engine::Clock::Wall(), seed);
    engine::LogDebug("random seed " + std::to_string(seed));
    app::RegisterComponents();
    PlugInLayers(eng);

    // The headless renderer keeps what would be drawn; the window draws through SDL.
    platform::SdlWindow window;
    std::unique_ptr<platform::Renderer> renderer;
    if (opt.headless) {
        renderer = std::make_unique<platform::HeadlessRenderer>();
    } else {
        if (!window.Open(engine::Settings::GetString("window.title", "Tarsel Quillon"),
                         engine::Settings::GetInt("window.width", 540),
                         engine::Settings::GetInt("window.height", 960)))
            return 1;
        renderer = std::make_unique<platform::SdlRenderer>(window.Renderer());
    }
    engine::ui::UISystem ui(eng, renderer.get());

    if (!opt.show.empty()) {
        if (!ShowTemplate(opt.show)) return 1;
    } else {
        const std::string firstScene = engine::Settings::GetString("engine.firstScene", "FakeTitle");
        if (!eng.LoadSceneNow(firstScene)) {
            engine::LogError("cannot start: the first scene \"" + firstScene + "\" did not load");
            return 1;
        }
    }

    // The stand-ins' own screens (video countdown, achievement and leaderboard lists) above the game.
    services::ServiceOverlay::Create();

    long frame = 0;
    auto more = [&] { return !eng.QuitRequested() && (!opt.frames || frame < *opt.frames); };
    bool paused = false;
    if (!opt.headless) SDL_AddEventWatch(WatchPause, &paused);
    auto next = std::chrono::steady_clock::now();
    while (more() && !window.CloseRequested()) {
        if (!opt.headless) {
            window.PumpEvents();
            eng.SetApplicationPaused(paused);
            for (const auto& e : window.TakeEvents()) ui.Input().Push(e, window.Width(), window.Height());
        }
        eng.RunFrame();
        ++frame;
        if (opt.headless) continue;
        if (const int fps = engine::Application::TargetFrameRate(); fps > 0) {
            next += std::chrono::microseconds(1000000 / fps);
            const auto now = std::chrono::steady_clock::now();
            if (next < now) next = now;
            std::this_thread::sleep_until(next);
        }
    }
    if (!opt.headless) SDL_DelEventWatch(WatchPause, &paused);
    int status = 0;
    if (!opt.screenshot.empty() && !SaveScreenshot(ui.LastFrame(), opt.screenshot)) status = 1;
    eng.Shutdown();
    return status;
}
