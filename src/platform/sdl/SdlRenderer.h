#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/draw/Letterbox.h"
#include "platform/draw/Renderer.h"
#include "platform/sdl/SdlTextLayouter.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// Draws a sorted draw list through an SDL renderer (a window's or a software one on a surface):
// atlas quads, meshes and text, letterboxed into the target. Textures load on first use from the
// assets; a missing one logs once and draws nothing. Text runs pick DejaVu or Noto CJK per character.
class SdlRenderer final : public Renderer {
  public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Render(const DrawList& list) override;
    // Draws without presenting (the software target reads the pixels afterwards).
    void Draw(const DrawList& list);
    int Width() const override;
    int Height() const override;
    void SetPresent(bool present) { present_ = present; }
    // Background of the reference area (outside it the bars are black).
    void SetBackground(DrawColor color) { background_ = color; }
    const Letterbox& Box() const { return box_; }
    // The layouts text is drawn from.
    SdlTextLayouter& Layouter() { return layouter_; }

  private:
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        long lastUsed = 0;
    };

    SDL_Texture* TextureFor(TextureId id, int& w, int& h);
    void DrawQuad(const DrawItem& item);
    void DrawMesh(const DrawItem& item);
    void DrawText(const DrawItem& item);
    CachedText* TextTexture(const TextSegment& seg, int pixelSize, int outline);
    void ApplyClip(const DrawItem& item);
    void Evict();

    SDL_Renderer* renderer_;
    SdlTextLayouter layouter_;
    Letterbox box_;
    DrawColor background_{250, 240, 225, 255};
    bool present_ = true;
    long frame_ = 0;
    struct TextureSlot {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        bool tried = false;
        int version = 0;
    };
    std::vector<TextureSlot> textures_;
    std::unordered_map<std::string, CachedText> texts_;
};

}  // namespace platform
