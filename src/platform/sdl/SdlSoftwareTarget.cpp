/*
 * Draws lists into a memory surface and reads the result back as pixels or a PNG. Surface, SDL
 * renderer and drawer are built in that order, each on the one before; after a failed step the
 * later members stay null, which the methods check for.
 */
#include "platform/sdl/SdlSoftwareTarget.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Log.h"

namespace platform {

SdlSoftwareTarget::SdlSoftwareTarget(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        engine::LogError(std::string("cannot make a drawing surface: ") + SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        engine::LogError(std::string("cannot make the software renderer: ") + SDL_GetError());
        return;
    }
    drawer_ = std::make_unique<SdlRenderer>(renderer_);
    drawer_->SetPresent(false);
}

SdlSoftwareTarget::~SdlSoftwareTarget() {
    // The drawer goes first, while the SDL renderer it was given still exists; the surface goes
    // last because that renderer draws into it.
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SdlSoftwareTarget::Render(const DrawList& list) {
    if (!drawer_) return;
    drawer_->Draw(list);
    // SDL may hold draw commands in a queue; the flush puts them on the surface before Pixel or
    // SavePng reads it.
    SDL_RenderFlush(renderer_);
}

DrawColor SdlSoftwareTarget::Pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    // Rows lie pitch bytes apart: with a pitch of 2880, pixel (3, 2) starts at byte 2 * 2880 + 3 *
    // 4 = 5772.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
    Uint32 value;
    SDL_memcpy(&value, row + static_cast<size_t>(x) * 4, 4);
    DrawColor c;
    SDL_GetRGBA(value, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool SdlSoftwareTarget::SavePng(const std::string& path) const {
    if (!surface_) return false;
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        engine::LogError("cannot write screenshot " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace platform
