#pragma once
#include <string>
#include <vector>

#include "platform/draw/DrawList.h"

namespace platform {

enum class FontFace { Latin, LatinBold, Cjk, CjkBold };

// One piece of laid-out text: one face and colour, in target pixels from the text's origin (top of the
// first line at the anchor).
struct TextSegment {
    std::string text;
    FontFace face = FontFace::Latin;
    DrawColor color;
    float x = 0, y = 0;
    int w = 0, h = 0;
};

// A text item broken into lines (wrapping, shrink to fit, cut below the box) at one pixel size.
struct TextLayout {
    std::vector<TextSegment> segments;
    float width = 0, height = 0;  // target pixels
    int pixelSize = 0;
    long lastUsed = 0;
};

// Lays text items out from real font metrics. The renderer draws from the same layouts that labels and
// lists size themselves by, also headless (font metrics need no window).
class TextLayouter {
  public:
    struct Size {
        float width = 0, height = 0;
    };

    virtual ~TextLayouter() = default;
    // The layout of a text item drawn at `scale` target pixels per reference pixel. Cached: valid until
    // the next call.
    virtual const TextLayout& Layout(const DrawItem& item, float scale) = 0;
    // Marks a frame: layouts unused for a while are dropped.
    virtual void EndFrame() {}
    // The item's laid-out size in reference pixels.
    Size Measure(const DrawItem& item) {
        const TextLayout& layout = Layout(item, 1.0f);
        return {layout.width, layout.height};
    }

    // The layouter that labels measure with; nullptr until the runtime installs one.
    static TextLayouter* Current();
    static void SetCurrent(TextLayouter* layouter);
};

}  // namespace platform
