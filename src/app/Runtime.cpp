/*
 * Puts the game together, runs it frame by frame and takes it down again. Start installs the
 * process-wide settings, backends and text layouter and then builds the engine, renderer, UI and
 * first scene, each on top of what came before; the destructor undoes this, users before what they
 * use. RunFrame is the single step behind RunFrames, RunUntil, RunLoop and the drags, so the stage
 * starter and the bot get their turn after each frame however it was asked for. Start must have
 * returned true before a frame, a click or a drag, because engine_ and ui_ are used without a null
 * check.
 */
#include "app/Runtime.h"

#include <SDL.h>

#include <chrono>
#include <thread>
#include <vector>

#include "app/Components.h"
#include "app/DevAutoplay.h"
#include "app/DevStageStart.h"
#include "app/Tweens.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "game/data/LM.h"
#include "platform/Audio.h"
#include "platform/Browser.h"
#include "platform/HeadlessAudio.h"
#include "platform/HttpClient.h"
#include "platform/ImageDecoder.h"
#include "platform/draw/HeadlessRenderer.h"
#include "platform/draw/Letterbox.h"
#include "platform/draw/TextLayout.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlBrowser.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSoftwareTarget.h"
#include "platform/sdl/SdlTextLayouter.h"
#include "platform/sdl/SdlWindow.h"
#include "services/Services.h"
#include "services/ui/ServiceOverlay.h"
#include "ui/UILabel.h"
#include "ui/UIRoot.h"
#include "ui/UISystem.h"

namespace app {
namespace {

// Start logs the seed it ends up with, so a run begun from the clock can be repeated by passing
// that number.
uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// The window going to the background (minimized, or the app sent away on a phone) pauses the app;
// coming back resumes it. Read from SDL's events while the window pumps them.
int WatchPause(void* paused, SDL_Event* e) {
    // Points at the runtime's paused_, which RunFrame hands to the engine right after pumping the
    // events.
    bool& flag = *static_cast<bool*>(paused);
    if (e->type == SDL_APP_WILLENTERBACKGROUND) flag = true;
    if (e->type == SDL_APP_DIDENTERFOREGROUND) flag = false;
    if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_MINIMIZED) flag = true;
    if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_RESTORED) flag = false;
    // SDL ignores what an event watch returns; the value matters only for an event filter.
    return 1;
}

}  // namespace

// What outlives the engine: the decoders, sound, HTTP and the window, declared so that they go after
// every source and picture the scenes hold.
struct Runtime::Backends {
    platform::SdlImageDecoder imageDecoder;
    // Borrowed: the decoder installed before this runtime, put back by the destructor.
    const platform::ImageDecoder* previousDecoder = nullptr;
    platform::HeadlessAudio headlessAudio;
    platform::SdlAudio sdlAudio;
    platform::HttpClient http;
    platform::SdlWindow window;
    bool watchingPause = false;
};

// Touches nothing global, so a runtime that is never started leaves the process as it was.
Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {}

Runtime::~Runtime() {
    // The drivers go while the engine still lives, as DevStageStart holds a Ref to a popup.
    stageStart_.reset();
    autoplay_.reset();
    if (engine_) {
        // The UI system was built on the engine and a plain renderer pointer, so it goes before
        // both.
        ui_.reset();
        engine_->Shutdown();
        engine_.reset();
    }
    // The installed layouter belongs to renderer_ or layouter_, so the global pointer is cleared
    // before they are freed, and only if nobody has put another layouter there since.
    if (layouterInstalled_ && platform::TextLayouter::Current() == layouterInstalled_)
        platform::TextLayouter::SetCurrent(nullptr);
    renderer_.reset();
    layouter_.reset();
    // Start sets started_ before it changes anything, so a Start that failed halfway is undone
    // here too.
    if (started_) {
        engine::ui::UILabel::SetTextLookup(nullptr);
        services::Services::InstallStandIns();
        engine::Log::CloseFile();
        engine::Settings::Set(previousSettings_);
        engine::Paths::SetDataDir(previousDataDir_);
    }
    if (backends_) {
        // SDL finds a watch by its function and data pointer together, so both must match the
        // SDL_AddEventWatch call. Left in place, the watch would write to paused_ after the
        // runtime is gone.
        if (backends_->watchingPause) SDL_DelEventWatch(WatchPause, &paused_);
        platform::AudioBackend::SetCurrent(nullptr);
        platform::SetUrlOpener(nullptr);
        platform::ImageDecoder::SetCurrent(backends_->previousDecoder);
        if (&platform::HttpClient::Current() == &backends_->http) platform::HttpClient::SetCurrent(nullptr);
    }
    // Comes after renderer_, which draws through the SDL renderer of the window held here, and
    // after the global pointers to these backends are cleared.
    backends_.reset();
}

// File first, then the patch, then the log level, so a patch can set logLevel as well. An unknown
// level does not fail the start: it counts as debug, and the warning waits in settingsWarning_.
bool Runtime::LoadSettings() {
    const std::string path = options_.configPath.empty()
                                 ? (engine::Paths::ExeDir() / "config" / "settings.json").string()
                                 : options_.configPath;
    std::string error;
    if (!engine::Settings::Load(path, &error)) return false;  // the error, naming the file, is logged
    if (!options_.settingsPatch.empty()) {
        nlohmann::json merged = engine::Settings::Json();
        // Objects merge key by key: {"engine": {"firstScene": "Lobby"}} replaces that one key and
        // keeps the others under "engine". A null in the patch removes its key.
        merged.merge_patch(options_.settingsPatch);
        engine::Settings::Set(std::move(merged));
    }
    const std::string levelName = engine::Settings::GetString("logLevel", "debug");
    engine::LogLevel level = engine::LogLevel::Debug;
    const bool known = engine::Log::ParseLevel(levelName, level);
    engine::Log::SetMinLevel(known ? level : engine::LogLevel::Debug);
    if (!known)
        settingsWarning_ = "settings " + path + ": logLevel \"" + levelName +
                           "\" is not debug, warning or error; logging everything";
    return true;
}

bool Runtime::OpenDataFolder() {
    // Set before EnsureDataDir, so that the folder made and the log opened are in the chosen
    // place; when empty, the folder already in force is used.
    if (!options_.dataDir.empty()) engine::Paths::SetDataDir(options_.dataDir);
    if (!engine::Paths::EnsureDataDir()) return false;
    if (options_.logFile) engine::Log::OpenFile((engine::Paths::DataDir() / "tarsel-quillon.log").string());
    engine::LogDebug("data folder " + engine::Paths::DataDir().string());
    return true;
}

bool Runtime::Start() {
    // A runtime starts once: a second call returns false, even when the first one failed.
    if (started_) return false;
    started_ = true;
    // Read before LoadSettings and OpenDataFolder replace them, for the destructor to put back.
    previousSettings_ = engine::Settings::Json();
    previousDataDir_ = engine::Paths::DataDir().string();
    if (!LoadSettings() || !OpenDataFolder()) return false;
    // Written once the log file is open, so it lands there too.
    if (!settingsWarning_.empty()) engine::LogWarning(settingsWarning_);

    backends_ = std::make_unique<Backends>();
    backends_->previousDecoder = platform::ImageDecoder::Current();
    platform::ImageDecoder::SetCurrent(&backends_->imageDecoder);
    // The silent backend is also the fallback in window mode, so audio_ is never null for the
    // frame hook and a missing sound device does not stop the start.
    audio_ = &backends_->headlessAudio;
    if (!options_.headless) {
        if (backends_->sdlAudio.Open())
            audio_ = &backends_->sdlAudio;
        else
            engine::LogWarning("audio: no sound device (" + backends_->sdlAudio.OpenError() +
                               "); the game plays silently");
    }
    platform::AudioBackend::SetCurrent(audio_);
    // Requests still out at the end are stopped and their callbacks dropped.
    platform::HttpClient::SetCurrent(&backends_->http);
    // Fresh stand-ins that keep their state in this data folder.
    services::Services::InstallStandIns();

    // A replay to play back brings its stage and seed.
    if (options_.autoplay && !options_.autoplayReplay.empty()) {
        BotReplay replay;
        std::string error;
        if (!BotReplay::Read(options_.autoplayReplay, replay, error)) {
            engine::LogError(error);
            return false;
        }
        // Only a contradiction is refused: stage 12 given with a replay of stage 12 passes.
        if ((options_.stage && *options_.stage != replay.stage) ||
            (options_.seed && *options_.seed != replay.seed)) {
            engine::LogError("--replay " + options_.autoplayReplay + " plays stage " +
                             std::to_string(replay.stage) + " with seed " + std::to_string(replay.seed) +
                             "; give no other --stage or --seed");
            return false;
        }
        // Written into options_ so that the seed choice and the DevStageStart below use the
        // replay's values without a case of their own. The replay itself waits in playBack_ until
        // the bot is made.
        options_.stage = replay.stage;
        options_.seed = replay.seed;
        playBack_ = std::move(replay);
    }
    // Headless runs step a fixed 1/60 s; the window follows the wall clock.
    const uint64_t seed = options_.seed ? *options_.seed : ClockSeed();
    engine_ = std::make_unique<engine::Engine>(
        options_.headless ? engine::Clock::Fixed(options_.frameStep) : engine::Clock::Wall(), seed);
    engine::LogDebug("random seed " + std::to_string(seed));
    // True for a replay too, since its seed was copied into options_; a clock seed leaves it
    // false.
    engine::Random::SetSeededRun(options_.seed.has_value());
    RegisterComponents();
    PlugInTweens(*engine_);
    // Sound positions and the outside services move in real time; their answers reach the game here.
    engine_->AddFrameHook(engine::FramePhase::Input, [this] {
        // The hook captures this, which holds because the destructor drops the engine before the
        // backends audio_ points into.
        audio_->Update(engine::Time::UnscaledDeltaTime());
        services::Services::Update(engine::Time::UnscaledDeltaTime());
    });

    // The headless renderer keeps what would be drawn; the window draws through SDL. Both measure text
    // with real font metrics.
    if (options_.headless) {
        renderer_ = std::make_unique<platform::HeadlessRenderer>();
        // Nothing draws text here: the labels' layouter is the runtime's own, aged once a frame.
        layouter_ = std::make_unique<platform::SdlTextLayouter>();
        layouterInstalled_ = layouter_.get();
        engine_->AddFrameHook(engine::FramePhase::Draw, [this] { layouter_->EndFrame(); });
    } else {
        if (!backends_->window.Open(engine::Settings::GetString("window.title", "Tarsel Quillon"),
                                    engine::Settings::GetInt("window.width", 540),
                                    engine::Settings::GetInt("window.height", 960)))
            return false;
        auto sdl = std::make_unique<platform::SdlRenderer>(backends_->window.Renderer());
        // Labels measure with the layouts the window draws from: one set of fonts and one cache, which
        // the renderer ages after each frame it draws.
        layouterInstalled_ = &sdl->Layouter();
        renderer_ = std::move(sdl);
        SDL_AddEventWatch(WatchPause, &paused_);
        backends_->watchingPause = true;
        platform::SetUrlOpener(platform::SdlOpenUrl);
    }
    platform::TextLayouter::SetCurrent(layouterInstalled_);
    ui_ = std::make_unique<engine::ui::UISystem>(*engine_, renderer_.get());
    if (options_.headless && !options_.draw) ui_->SetDrawing(false);
    engine::ui::UILabel::SetTextLookup([](const std::string& id) { return LM::GetMsg(id); });
    // Needed once here, because the scene loads before the first RunFrame would set the size.
    UpdateScreen();

    if (!options_.show.empty()) {
        auto* root = engine::GameObject::Create("UI Root");
        root->AddComponent<engine::ui::UIRoot>();
        if (!engine::GameObject::Instantiate(options_.show, root)) {
            engine::LogError("cannot show \"" + options_.show + "\"");
            return false;
        }
    } else {
        const std::string firstScene = engine::Settings::GetString("engine.firstScene", "FakeTitle");
        if (!engine_->LoadSceneNow(firstScene)) {
            engine::LogError("cannot start: the first scene \"" + firstScene + "\" did not load");
            return false;
        }
    }
    // The stand-ins' own screens (video countdown, achievement and leaderboard lists) above the game.
    services::ServiceOverlay::Create();
    // The argument type picks the mode: a number goes on to that stage, a string to the lobby.
    // With --lobby alone the string is empty and no opener is called.
    if (options_.stage)
        stageStart_ = std::make_unique<DevStageStart>(*options_.stage);
    else if (options_.lobby || !options_.popup.empty())
        stageStart_ = std::make_unique<DevStageStart>(options_.popup);
    if (options_.autoplay) {
        DevAutoplay::Settings bot;
        bot.policy = options_.autoplayPolicy;
        // The same seed as the engine's, whether given, from a replay or from the clock.
        bot.seed = seed;
        bot.replayOut = options_.autoplayReplayOut;
        if (options_.autoplaySettleLimitFrames > 0)
            bot.settleLimitFrames = options_.autoplaySettleLimitFrames;
        bot.playBack = std::move(playBack_);
        autoplay_ = std::make_unique<DevAutoplay>(std::move(bot));
    }
    return true;
}

// Gives the game the size of the letterboxed picture, not that of the whole window.
void Runtime::UpdateScreen() {
    const int w = renderer_ ? renderer_->Width() : 0, h = renderer_ ? renderer_->Height() : 0;
    // Without a renderer, or with a window of no size, the reference size stands in, so the game
    // never sees a zero screen.
    if (w <= 0 || h <= 0) {
        engine::Screen::SetSize(static_cast<int>(platform::kReferenceWidth),
                                static_cast<int>(platform::kReferenceHeight));
        return;
    }
    const platform::Letterbox box = platform::Letterbox::For(w, h);
    // The cast cuts off decimals, so adding 0.5 rounds to the nearest pixel. At scale 0.75 the
    // 720x1280 reference gives 540x960.
    engine::Screen::SetSize(static_cast<int>(platform::kReferenceWidth * box.scale + 0.5f),
                            static_cast<int>(platform::kReferenceHeight * box.scale + 0.5f));
}

void Runtime::RunFrame() {
    if (!options_.headless) {
        auto& window = backends_->window;
        // Pumping is what runs WatchPause, so it comes before paused_ is read; the events go to
        // the UI before the engine's frame so that its input phase can use them.
        window.PumpEvents();
        engine_->SetApplicationPaused(paused_);
        for (const auto& e : window.TakeEvents()) ui_->Input().Push(e, window.Width(), window.Height());
    }
    // Repeated each frame because the window may have changed size while pumping.
    UpdateScreen();
    engine_->RunFrame();
    // Counted before the drivers run, so FrameCount() is 1 in their first AfterFrame. The stage
    // starter acts ahead of the bot.
    ++frame_;
    if (stageStart_) stageStart_->AfterFrame(*this);
    if (autoplay_) autoplay_->AfterFrame(*this);
}

void Runtime::RunFrames(int64_t frames) {
    for (int64_t i = 0; i < frames; ++i) RunFrame();
}

// The condition is tested only after a frame: one that already holds still costs a frame, and a
// maxFrames of 0 returns false without testing it.
bool Runtime::RunUntil(const std::function<bool()>& pred, int64_t maxFrames) {
    for (int64_t i = 0; i < maxFrames; ++i) {
        RunFrame();
        if (pred()) return true;
    }
    return false;
}

int Runtime::RunLoop(std::optional<long> frames) {
    long ran = 0;
    auto next = std::chrono::steady_clock::now();
    // Tested before each frame, so a limit of 0 runs none. CloseRequested is asked only in window
    // mode, as no window is opened in a headless run.
    while (!engine_->QuitRequested() && (!frames || ran < *frames) && !(autoplay_ && autoplay_->Finished()) &&
           (options_.headless || !backends_->window.CloseRequested())) {
        RunFrame();
        ++ran;
        // The fixed clock does not depend on real time, so headless frames run as fast as they
        // can.
        if (options_.headless) continue;
        if (const int fps = engine::Application::TargetFrameRate(); fps > 0) {
            // Added to the last deadline and not to the current time, so a short oversleep is made
            // up in the next frame. At 60 fps the step is 16666 microseconds.
            next += std::chrono::microseconds(1000000 / fps);
            const auto now = std::chrono::steady_clock::now();
            // After a slow frame the schedule restarts from now. Otherwise a 500 ms stall at 60
            // fps would be followed by some 29 frames without a pause.
            if (next < now) next = now;
            std::this_thread::sleep_until(next);
        }
    }
    return autoplay_ && autoplay_->Result() == DevAutoplay::Outcome::Failed ? 1 : 0;
}

bool Runtime::Click(std::string_view path) {
    engine::GameObject* target = engine::GameObject::FindByName(path);
    if (!target) {
        engine::LogWarning("click: no object \"" + std::string(path) + "\"");
        return false;
    }
    return Click(target);
}

bool Runtime::Click(engine::GameObject* object) {
    return object && ui_->ClickObject(object);
}

bool Runtime::Drag(std::string_view path, engine::Vector2 delta, int steps) {
    engine::GameObject* target = engine::GameObject::FindByName(path);
    if (!target) {
        engine::LogWarning("drag: no object \"" + std::string(path) + "\"");
        return false;
    }
    return Drag(target, delta, steps);
}

// The object is needed only for its collider centre. DragAt gets a position, so the drag goes on
// even if the object is destroyed during its frames.
bool Runtime::Drag(engine::GameObject* object, engine::Vector2 delta, int steps) {
    engine::Vector2 at;
    if (!object || !ui_->ColliderCenter(object, at)) return false;
    DragAt(at, delta, steps);
    return true;
}

// Runs steps + 2 frames: one for the press, one for each move and one for the release, so the
// default of 4 takes 6.
void Runtime::DragAt(engine::Vector2 at, engine::Vector2 delta, int steps) {
    // Keeps the division below away from zero; the drag then makes a single move.
    if (steps < 1) steps = 1;
    engine::ui::UIInput& input = ui_->Input();
    input.PointerDown(at);
    RunFrame();
    for (int i = 1; i <= steps; ++i) {
        // Each point is worked out from the start, so rounding does not add up and the last move
        // lands on at + delta. A delta of 80 in 4 steps gives 20, 40, 60 and 80.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        input.PointerMove(at + delta * t);
        RunFrame();
    }
    // The same point as the last move, so the release adds no movement of its own.
    input.PointerUp(at + delta);
    RunFrame();
}

void Runtime::PressBackKey() {
    ui_->Input().KeyDown(platform::InputEvent::Key::Escape);
    ui_->Input().KeyUp(platform::InputEvent::Key::Escape);
}

const platform::DrawList& Runtime::LastFrame() const {
    return ui_->LastFrame();
}

// Draws the last draw list again into an offscreen target, so the picture has the reference size
// whatever the window's size and needs no window. Returns false when the target cannot be made or
// the file cannot be written.
bool Runtime::SaveScreenshot(const std::string& path) const {
    platform::SdlSoftwareTarget target(static_cast<int>(platform::kReferenceWidth),
                                       static_cast<int>(platform::kReferenceHeight));
    if (!target.Ok()) return false;
    target.Render(ui_->LastFrame());
    if (!target.SavePng(path)) return false;
    engine::LogDebug("screenshot " + path);
    return true;
}

}  // namespace app
