#pragma once
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace platform {

// The desktop window: resizable, the 720x1280 reference space letterboxed into it.
class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool Open(const std::string& title, int width, int height);
    void PumpEvents();
    void Present();
    bool CloseRequested() const { return closeRequested_; }
    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool closeRequested_ = false;
};

}  // namespace platform
