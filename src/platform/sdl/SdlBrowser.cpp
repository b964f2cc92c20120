/*
 * Hands an address to SDL and turns failure into a logged warning and false.
 */
#include "platform/sdl/SdlBrowser.h"

#include <SDL.h>

#include "engine/Log.h"

namespace platform {

bool SdlOpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    engine::LogWarning(std::string("browser: ") + SDL_GetError());
    return false;
}

}  // namespace platform
