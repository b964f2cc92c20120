/*
 * Opens a window with an SDL renderer and translates SDL's events into the program's own input
 * events. Open has to succeed before there is anything to draw on. After that PumpEvents drains
 * SDL's queue into events_ and the close flag, and TakeEvents hands the collected events over.
 * Pointer positions are scaled to the same pixels that Width and Height report.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include "engine/Log.h"

namespace platform {

SdlWindow::~SdlWindow() {
    // The renderer belongs to the window, and both need the video subsystem, so they are torn down
    // in the reverse order of Open.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || renderer_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// After a failure past window creation, the window stays in window_ until the destructor frees it.
bool SdlWindow::Open(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::LogError(std::string("cannot start video: ") + SDL_GetError());
        return false;
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        engine::LogError(std::string("cannot open window: ") + SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without an accelerated renderer with vsync, the software one is tried before giving up.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        engine::LogError(std::string("cannot create renderer: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        engine::LogDebug(
            std::string("renderer ") + info.name +
            ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : ", no vsync (paced by the frame loop)"));
    return true;
}

// Asks the renderer rather than the window, because on high-DPI screens the output has more pixels
// than the window has points. Gives 0 while there is no renderer.
int SdlWindow::Width() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlWindow::Height() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlWindow::PumpEvents() {
    // Mouse positions come in window points; drawing is in output pixels (they differ on high-DPI).
    int ww = 1, wh = 1;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    // A window 720 points wide with 1440 output pixels gives kx = 2, so a click at x = 100 is
    // stored as 200.
    const float kx = ww > 0 ? static_cast<float>(Width()) / ww : 1.0f;
    const float ky = wh > 0 ? static_cast<float>(Height()) / wh : 1.0f;
    auto key = [](SDL_Keycode k) {
        switch (k) {
            case SDLK_ESCAPE:
            case SDLK_AC_BACK:
                return InputEvent::Key::Escape;
            case SDLK_RETURN:
                return InputEvent::Key::Enter;
            case SDLK_SPACE:
                return InputEvent::Key::Space;
            default:
                return InputEvent::Key::None;
        }
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // Nothing here clears the flag again, so a close request stays set once seen.
                closeRequested_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT) break;
                events_.push_back({e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown
                                                                 : InputEvent::Type::PointerUp,
                                   e.button.x * kx, e.button.y * ky});
                break;
            case SDL_MOUSEMOTION:
                events_.push_back({InputEvent::Type::PointerMove, e.motion.x * kx, e.motion.y * ky});
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // A held key makes SDL send repeated downs; skipping them leaves one KeyDown and
                // one KeyUp per press.
                if (e.key.repeat) break;
                // Keys the lambda maps to None are dropped here and never reach events_.
                if (const auto k = key(e.key.keysym.sym); k != InputEvent::Key::None)
                    events_.push_back(
                        {e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, 0, 0,
                         k});
                break;
            default:
                break;
        }
    }
}

// The swap leaves events_ empty, so each event is handed out once; until then, events from several
// pumps pile up in order.
std::vector<InputEvent> SdlWindow::TakeEvents() {
    std::vector<InputEvent> out;
    out.swap(events_);
    return out;
}

}  // namespace platform
