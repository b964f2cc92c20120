#pragma once
#include <string>

#include "platform/draw/DrawList.h"

namespace platform {

// Draws one frame's sorted draw list. The SDL renderer puts it on screen or on a surface; the
// headless one only keeps it so tests can read what would have been drawn.
class Renderer {
  public:
    virtual ~Renderer() = default;
    // Draws the list (already sorted) as one frame and presents it.
    virtual void Render(const DrawList& list) = 0;
    // Size of the target in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

}  // namespace platform
