#pragma once
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "platform/draw/TextLayout.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

// The faces text is drawn with: DejaVu Sans for Latin and Noto Sans CJK for Korean and Japanese, each
// regular and bold (paths from settings "fonts.*"), opened per pixel size and kept.
class SdlFonts {
  public:
    using Face = FontFace;
    SdlFonts();
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // nullptr (logged once per face) when the face cannot be opened.
    TTF_Font* Get(Face face, int pixelSize, int outline = 0);
    // The face for one character: Latin when DejaVu has the glyph, else CJK.
    Face FaceFor(char32_t ch, bool bold);

  private:
    std::string PathOf(Face face) const;
    std::map<std::tuple<int, int, int>, TTF_Font*> fonts_;
    std::map<int, bool> failed_;
    std::map<char32_t, bool> latinHas_;
    bool ttfStarted_ = false;
};

}  // namespace platform
