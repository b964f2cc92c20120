#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "app/bot/BotReplay.h"
#include "engine/Vector2.h"

namespace engine {
class Engine;
class GameObject;
namespace ui {
class UISystem;
}
}  // namespace engine

namespace platform {
class AudioBackend;
class DrawList;
class Renderer;
class TextLayouter;
}  // namespace platform

namespace app {

class DevAutoplay;
class DevStageStart;

struct RuntimeOptions {
    // No window and no sound device: the headless renderer and audio on the fixed 1/60 s clock.
    bool headless = true;
    // Headless only: seconds per frame of the fixed clock.
    double frameStep = 1.0 / 60.0;
    // Seed of the shared random generator; none: a clock seed (logged).
    std::optional<uint64_t> seed;
    // The player's data folder; empty: the default one (made on demand).
    std::string dataDir;
    // The settings file; empty: config/settings.json beside the executable.
    std::string configPath;
    // Merged over the loaded settings (RFC 7386), e.g. {"engine": {"firstScene": "Lobby"}}.
    nlohmann::json settingsPatch = nlohmann::json::object();
    // A template shown under a fresh UI root instead of the first scene (developer flag --show).
    std::string show;
    // Developer flag --stage: the normal start, the title's start button pressed once it shows, and
    // this stage loaded once the lobby is in (DevStageStart).
    std::optional<int> stage;
    // Developer flags --lobby and --popup OPENER: the same start, then the game stays in the lobby, or
    // calls that popup opener there (DevStageStart).
    bool lobby = false;
    std::string popup;
    // Developer flag --autoplay (with --stage): the stage played by the bot (DevAutoplay) with this
    // policy (--policy), its replay written to autoplayReplayOut (--replay-out) when not empty; with
    // autoplayReplay (--replay) it plays that replay back instead (stage and seed are the replay's).
    bool autoplay = false;
    std::string autoplayPolicy = "hint";
    std::string autoplayReplayOut;
    std::string autoplayReplay;
    // The bot's watchdog bounds, in frames (DevAutoplay::Settings); 0 keeps the default.
    int64_t autoplaySettleLimitFrames = 0;
    // Write the log file into the data folder.
    bool logFile = true;
    // Headless only: false draws nothing (no draw list, no screenshot), for bot runs that look at no
    // picture; the rules run the same.
    bool draw = true;
};

// The whole game assembled in one place, for main and for the scenario tests: settings, log and data
// folder; the image decoder, audio backend, HTTP client and service stand-ins; the engine with its
// clock and seed, the tween phase and teardown drop, the audio and services update; the component
// registry; the renderer (headless, or a window's), the text layouter and the UI system; the first
// scene and the services' overlay. Settings, data folder and the installed backends are put back as
// they were when the runtime goes, so a test can start one game after another in one process.
class Runtime {
  public:
    explicit Runtime(RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Sets everything up and loads the first scene ("engine.firstScene") or the shown template. false
    // (logged, naming the cause) when any step failed; the runtime must not be run then.
    bool Start();

    // One frame: window events into the UI input (window mode), the engine's frame, the screen size.
    void RunFrame();
    void RunFrames(int64_t frames);
    // Runs frames until pred() holds after a frame; false when maxFrames passed first.
    bool RunUntil(const std::function<bool()>& pred, int64_t maxFrames);
    // The main loop: frames until the game quits, the window closes, `frames` have run or the bot's run
    // has ended; the window loop is paced to the target frame rate. Returns the exit status: 1 when the
    // bot's run failed.
    int RunLoop(std::optional<long> frames);

    // A click on the object at a path ("UI Root/Title/Btn_Start"; first match, active objects) through
    // the UI's hit test, taking effect in the next frame's input phase. false when the object is absent
    // or has no active collider.
    bool Click(std::string_view path);
    bool Click(engine::GameObject* object);
    // A drag through the UI's pointer events, the path a mouse takes in a window: down on the object's
    // collider centre (or at a UI position), `delta` (UI units) in `steps` equal moves, one a frame,
    // then up a frame later; runs those frames. false when the object is absent or has no active
    // collider.
    bool Drag(std::string_view path, engine::Vector2 delta, int steps = 4);
    bool Drag(engine::GameObject* object, engine::Vector2 delta, int steps = 4);
    void DragAt(engine::Vector2 at, engine::Vector2 delta, int steps = 4);
    // The back key, as if pressed in the next frame.
    void PressBackKey();
    // The last drawn frame's sorted draw list.
    const platform::DrawList& LastFrame() const;
    // The last frame drawn by the software renderer into a PNG (720x1280).
    bool SaveScreenshot(const std::string& path) const;

    engine::Engine& Engine() { return *engine_; }
    engine::ui::UISystem& UI() { return *ui_; }
    platform::Renderer& Renderer() { return *renderer_; }
    platform::AudioBackend& Audio() { return *audio_; }
    int64_t FrameCount() const { return frame_; }
    // The bot of --autoplay; null without it.
    DevAutoplay* Autoplay() { return autoplay_.get(); }
    const RuntimeOptions& Options() const { return options_; }

  private:
    struct Backends;
    bool LoadSettings();
    bool OpenDataFolder();
    void UpdateScreen();

    RuntimeOptions options_;
    nlohmann::json previousSettings_;
    std::string previousDataDir_;
    std::string settingsWarning_;
    std::unique_ptr<Backends> backends_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<platform::Renderer> renderer_;
    // Headless only: the window's renderer holds the layouter text is measured and drawn with.
    std::unique_ptr<platform::TextLayouter> layouter_;
    platform::TextLayouter* layouterInstalled_ = nullptr;
    std::unique_ptr<engine::ui::UISystem> ui_;
    std::unique_ptr<DevStageStart> stageStart_;
    std::unique_ptr<DevAutoplay> autoplay_;
    std::optional<BotReplay> playBack_;
    platform::AudioBackend* audio_ = nullptr;
    int64_t frame_ = 0;
    bool started_ = false;
    bool paused_ = false;
};

}  // namespace app
