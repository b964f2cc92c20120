#pragma once

namespace engine {

// The area the game is drawn in: the letterboxed reference area of the window (or of the headless
// frame), in pixels. Screen positions count pixels from its bottom-left corner, y up. The runtime sets
// the size every frame; until then it is the 720x1280 reference size.
class Screen {
  public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static void SetSize(int width, int height) {
        if (width > 0) width_ = width;
        if (height > 0) height_ = height;
    }

  private:
    static inline int width_ = 720;
    static inline int height_ = 1280;
};

}  // namespace engine
