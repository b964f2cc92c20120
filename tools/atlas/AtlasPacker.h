#pragma once
#include <string>
#include <vector>

// Shelf packing of rectangles into one power-of-two-wide sheet: tallest first, left to right, rows
// downwards, with padding between neighbours. The sheet grows wider while it is taller than wide, and
// neither side may pass maxSize (the largest texture the game relies on).
class AtlasPacker {
  public:
    struct Rect {
        std::string name;
        int w = 0, h = 0;
        int x = 0, y = 0;
    };
    // Places every rect (sets x and y). Returns false, with Error() saying why, when a rect is wider
    // than maxSize or the rects do not fit a sheet of maxSize by maxSize.
    bool Pack(std::vector<Rect>& rects, int maxSize, int padding);
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Error() const { return error_; }

  private:
    int Shelve(std::vector<Rect*>& order, int width, int padding);
    int width_ = 0;
    int height_ = 0;
    std::string error_;
};
