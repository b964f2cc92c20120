/*
 * Opens font faces on demand and keeps them until destruction, and picks a face for each
 * character. FaceFor probes the regular Latin face through Get and remembers the answer, so a
 * character is looked up once. The fonts returned belong to this object and must not be closed by
 * callers.
 */
#include "platform/sdl/SdlFonts.h"

#include <SDL_ttf.h>

#include <tuple>

#include "engine/Log.h"
#include "engine/Settings.h"

namespace platform {

SdlFonts::SdlFonts() {
    // TTF_Init and TTF_Quit are counted: each font set holds one start of its own.
    if (TTF_Init() != 0)
        engine::LogError(std::string("cannot start text drawing: ") + TTF_GetError());
    else
        ttfStarted_ = true;
}

SdlFonts::~SdlFonts() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    // Quits after the fonts are closed, since they need the library running, and only if this
    // object's own start succeeded.
    if (ttfStarted_) TTF_Quit();
}

std::string SdlFonts::PathOf(Face face) const {
    switch (face) {
        case Face::Latin:
            return engine::Settings::GetString("fonts.latin",
                                               "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        case Face::LatinBold:
            return engine::Settings::GetString("fonts.latinBold",
                                               "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
        case Face::Cjk:
            return engine::Settings::GetString("fonts.cjk",
                                               "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
        case Face::CjkBold:
            return engine::Settings::GetString("fonts.cjkBold",
                                               "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc");
    }
    return {};
}

TTF_Font* SdlFonts::Get(Face face, int pixelSize, int outline) {
    if (!ttfStarted_) return nullptr;
    if (pixelSize < 1) pixelSize = 1;
    // The outline is part of the key because it is set on the font object itself; plain and
    // outlined text need separate fonts.
    const auto key = std::make_tuple(static_cast<int>(face), pixelSize, outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    // One failure rules out the face at sizes not yet opened, so a missing file is tried and
    // logged once.
    if (failed_[static_cast<int>(face)]) return nullptr;
    const std::string path = PathOf(face);
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        failed_[static_cast<int>(face)] = true;
        engine::LogError("cannot open font " + path + ": " + TTF_GetError());
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(font, outline);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_[key] = font;
    return font;
}

SdlFonts::Face SdlFonts::FaceFor(char32_t ch, bool bold) {
    auto it = latinHas_.find(ch);
    bool latin;
    if (it != latinHas_.end()) {
        latin = it->second;
    } else {
        // Any size will do, as glyph coverage does not depend on it. The regular face also decides
        // for bold text. If it cannot be opened, each character goes to CJK.
        TTF_Font* probe = Get(Face::Latin, 16);
        // DejaVu carries a few CJK punctuation marks in another style; keep those in the CJK face.
        latin = probe && ch < 0x2E80 && TTF_GlyphIsProvided32(probe, static_cast<Uint32>(ch)) != 0;
        latinHas_[ch] = latin;
    }
    if (latin) return bold ? Face::LatinBold : Face::Latin;
    return bold ? Face::CjkBold : Face::Cjk;
}

}  // namespace platform
