#pragma once
#include <memory>
#include <string>

#include "platform/draw/DrawList.h"
#include "platform/sdl/SdlRenderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace platform {

// An off-screen RGBA surface with SDL's software renderer over it: screenshots, pixel tests and the
// software drawing benchmark. Needs no window (works with SDL_VIDEODRIVER=dummy).
class SdlSoftwareTarget {
  public:
    SdlSoftwareTarget(int width = 720, int height = 1280);
    ~SdlSoftwareTarget();
    SdlSoftwareTarget(const SdlSoftwareTarget&) = delete;
    SdlSoftwareTarget& operator=(const SdlSoftwareTarget&) = delete;

    bool Ok() const { return renderer_ != nullptr; }
    // Draws one frame onto the surface.
    void Render(const DrawList& list);
    // RGBA of one pixel of the last frame.
    DrawColor Pixel(int x, int y) const;
    bool SavePng(const std::string& path) const;
    SdlRenderer* Renderer() { return drawer_.get(); }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
};

}  // namespace platform
