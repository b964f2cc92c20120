#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Drawing works in the 720x1280 reference space in pixels: origin at the top-left, y down. The
// renderer maps that space into its target, letterboxed.
inline constexpr float kReferenceWidth = 720.0f;
inline constexpr float kReferenceHeight = 1280.0f;

struct DrawColor {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const DrawColor&) const = default;
};

struct DrawRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool operator==(const DrawRect&) const = default;
};

// Textures are named by resource path ("Atlas/UI_Texture") and drawn by a small number.
using TextureId = int;
inline constexpr TextureId kNoTexture = -1;

// Maps texture resource paths to ids shared by every renderer.
// A texture may also come from memory (a downloaded picture): Put stores its encoded bytes under a
// name, and renderers reload it when its version changes.
class TextureIds {
  public:
    static TextureId Get(const std::string& path);
    static const std::string& Path(TextureId id);
    static TextureId Put(const std::string& name, std::vector<uint8_t> encoded);
    // Encoded bytes put for the id (nullptr for an asset texture) and how often they changed.
    static std::shared_ptr<const std::vector<uint8_t>> Bytes(TextureId id);
    static int Version(TextureId id);
};

enum class TextAlign { Left, Center, Right };
enum class TextEffect { None, Shadow, Outline };
// How a label fits its box: wrap and let lines run past the height, shrink to fit, cut the lines
// below the box, or one line as long as the text.
enum class TextOverflow { Wrap, Shrink, Clamp, Free };

struct TextRun {
    std::string text;  // UTF-8
    DrawColor color;
};

struct DrawVertex {
    float x = 0, y = 0;  // reference pixels
    float u = 0, v = 0;  // 0..1 over the texture
    DrawColor color;
};

// One thing to draw. Items are sorted by (layer, depth, order) and drawn back to front.
struct DrawItem {
    enum class Kind { Quad, Mesh, Text };
    Kind kind = Kind::Quad;
    int layer = 0;  // panel depth
    int depth = 0;  // widget depth
    int order = 0;  // tree order, filled in by DrawList::Add when left 0
    bool clipped = false;
    DrawRect clip;  // reference pixels, when clipped

    // Quad: part of a texture (or a plain fill with kNoTexture) into a rectangle.
    TextureId texture = kNoTexture;
    DrawRect src;  // texture pixels, or 0..1 of the texture when srcUV
    bool srcUV = false;
    DrawRect dst;                  // reference pixels, before rotation
    float angle = 0.0f;            // degrees clockwise, about pivot
    float pivotX = 0, pivotY = 0;  // reference pixels
    bool flipX = false, flipY = false;
    DrawColor color;

    // Mesh: triangles (three indices each), textured when texture is set.
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;

    // Text: runs laid out in dst (width 0: no wrapping), anchored by align at dst.x and dst.y (top).
    std::vector<TextRun> runs;
    std::string font;        // "" for the default face; "bold" for the bold face
    float fontSize = 24.0f;  // reference pixels
    TextAlign align = TextAlign::Left;
    float vAlign = 0.0f;  // 0 top, 0.5 middle, 1 bottom of dst.h
    TextOverflow overflow = TextOverflow::Wrap;
    TextEffect effect = TextEffect::None;
    DrawColor effectColor{0, 0, 0, 255};
    float effectDistance = 2.0f;
    float lineSpacing = 0.0f;
    // What the item shows, for tests and tools: a sprite name or a texture path; and the name of the
    // object that drew it.
    std::string tag;
    std::string object;
};

class DrawList {
  public:
    // Adds an item; its order is the count of items before it unless set.
    DrawItem& Add(DrawItem item);
    void Clear() { items_.clear(); }
    // Stable sort into drawing order.
    void Sort();
    const std::vector<DrawItem>& Items() const { return items_; }
    std::vector<DrawItem>& Items() { return items_; }
    size_t Size() const { return items_.size(); }

  private:
    std::vector<DrawItem> items_;
};

// The text of all runs of a text item, joined.
std::string PlainText(const DrawItem& item);

}  // namespace platform
