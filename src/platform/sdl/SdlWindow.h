#pragma once
#include <string>
#include <vector>

#include "platform/draw/InputEvent.h"

struct SDL_Window;
struct SDL_Renderer;

namespace platform {

// The desktop window: resizable; the renderer letterboxes the 720x1280 reference space into it.
class SdlWindow {
  public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool Open(const std::string& title, int width, int height);
    // Reads the window's events: pointer and key events are kept for TakeEvents (positions in the
    // renderer's output pixels), closing sets CloseRequested.
    void PumpEvents();
    std::vector<InputEvent> TakeEvents();
    bool CloseRequested() const { return closeRequested_; }
    // Size of the drawing surface in pixels.
    int Width() const;
    int Height() const;
    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }

  private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool closeRequested_ = false;
    std::vector<InputEvent> events_;
};

}  // namespace platform
