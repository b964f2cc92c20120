#pragma once
#include <string>
#include <vector>

// Shelf packing of rectangles into one power-of-two-wide sheet: tallest first, left to right, rows
// downwards, with padding between neighbours.
class AtlasPacker {
  public:
    struct Rect {
        std::string name;
        int w = 0, h = 0;
        int x = 0, y = 0;
    };
    // Places every rect (sets x and y) and returns false when one is wider than maxWidth.
    bool Pack(std::vector<Rect>& rects, int maxWidth, int padding);
    int Width() const { return width_; }
    int Height() const { return height_; }

  private:
    int width_ = 0;
    int height_ = 0;
};
