#pragma once
#include <string>
#include <unordered_map>

#include "platform/draw/TextLayout.h"
#include "platform/sdl/SdlFonts.h"

namespace platform {

// Text layout from SDL_ttf's metrics: runs split into words, spaces and single CJK characters, wrapped
// greedily to the box width, one baseline per line across faces; Shrink tries smaller sizes (down to
// half) until the text fits; Clamp drops the lines below the box. Needs no window or video device.
class SdlTextLayouter final : public TextLayouter {
  public:
    SdlTextLayouter() = default;
    SdlTextLayouter(const SdlTextLayouter&) = delete;
    SdlTextLayouter& operator=(const SdlTextLayouter&) = delete;

    const TextLayout& Layout(const DrawItem& item, float scale) override;
    void EndFrame() override;
    SdlFonts& Fonts() { return fonts_; }

  private:
    TextLayout Build(const DrawItem& item, int pixelSize, float scale);

    SdlFonts fonts_;
    std::unordered_map<std::string, TextLayout> layouts_;
    long frame_ = 0;
};

}  // namespace platform
