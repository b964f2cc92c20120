/*
 * Turns PNG or JPEG bytes into tightly packed RGBA pixels. Decode checks the signature, lets
 * SDL_image decode to a surface, converts that to one pixel format and copies the rows out. Each
 * failure is logged and gives nullopt.
 */
#include "platform/sdl/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>

#include "engine/Log.h"

namespace platform {

std::optional<Image> SdlImageDecoder::Decode(const std::vector<uint8_t>& bytes) const {
    static std::once_flag once;
    // Runs once per process, even when first calls come from several threads.
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
    if (bytes.empty()) {
        engine::LogError("image: no bytes to decode");
        return std::nullopt;
    }
    // The stream reads the caller's bytes in place, without a copy.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Only the two formats the game receives; the type hint keeps other decoders out.
    const bool png = bytes.size() >= 8 && std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8) == 0;
    const bool jpg = bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
    if (!png && !jpg) {
        // Closed by hand here; on the path below, the 1 passed to IMG_LoadTyped_RW makes it close
        // the stream, also on failure.
        SDL_RWclose(rw);
        engine::LogError("image: neither PNG nor JPEG");
        return std::nullopt;
    }
    SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, png ? "PNG" : "JPG");
    if (!loaded) {
        engine::LogError(std::string("image: cannot decode: ") + IMG_GetError());
        return std::nullopt;
    }
    // RGBA32 means the byte order R, G, B, A in memory on any machine.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        engine::LogError(std::string("image: cannot convert: ") + SDL_GetError());
        return std::nullopt;
    }
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface row may be padded: at width 3 a row holds 12 bytes of
    // pixels, but pitch may be larger.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.rgba.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace platform
