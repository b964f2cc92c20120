#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/draw/Renderer.h"

namespace platform {

// Draws nothing; keeps the last frame's items so tests can read texts, sprite names, alphas and
// positions.
class HeadlessRenderer final : public Renderer {
  public:
    explicit HeadlessRenderer(int width = 720, int height = 1280) : width_(width), height_(height) {}
    void Render(const DrawList& list) override;
    int Width() const override { return width_; }
    int Height() const override { return height_; }

    // A frame counted without its items: the source, when set, keeps them (through Keep) when the
    // last frame is read.
    void FrameDrawn() { ++frames_; }
    void SetSource(std::function<void()> source) { source_ = std::move(source); }
    void Keep(const DrawList& list) { last_ = list.Items(); }

    const std::vector<DrawItem>& LastFrame() const {
        if (source_) source_();
        return last_;
    }
    long Frames() const { return frames_; }
    // The first item of the last frame with this tag, drawn by this object, or whose text is this;
    // nullptr when none.
    const DrawItem* FindTag(const std::string& tag) const;
    const DrawItem* FindText(const std::string& text) const;
    const DrawItem* FindObject(const std::string& name) const;

  private:
    int width_, height_;
    std::vector<DrawItem> last_;
    long frames_ = 0;
    std::function<void()> source_;
};

}  // namespace platform
