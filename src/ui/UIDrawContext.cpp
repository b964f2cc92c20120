/*
 * Turns rectangles, sliced sprites and triangle meshes from an object's local units, y up, into
 * draw items in reference pixels, y down. AddSliced cuts its sprite into parts that each go
 * through AddQuad, while AddMesh sends its points through Map. A quad carries its rotation as an
 * angle and pivot; mesh vertices arrive already rotated. Both kinds of item start from Base, which
 * copies the layer, depth, clip and names.
 */
#include "ui/UIDrawContext.h"

#include <algorithm>
#include <cmath>

#include "ui/SpriteAtlas.h"

namespace engine::ui {
namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}

// Scales, rotates, then turns y downwards. With the origin at (100, 200), scale 2 and rotation 90,
// the point (10, 0) scales to (20, 0), turns to (0, 20) and lands at (100, 180).
Vector2 UIDrawContext::Map(Vector2 p) const {
    const float lx = p.x * sx, ly = p.y * sy;
    if (rotation == 0.0f) return {x + lx, y - ly};
    const float c = std::cos(rotation * kDegToRad), s = std::sin(rotation * kDegToRad);
    return {x + lx * c - ly * s, y - (lx * s + ly * c)};
}

platform::DrawItem UIDrawContext::Base() const {
    platform::DrawItem item;
    item.layer = layer;
    item.depth = depth;
    item.clipped = clipped;
    item.clip = clip;
    item.tag = tag;
    item.object = object;
    return item;
}

void UIDrawContext::AddQuad(platform::TextureId texture, const platform::DrawRect& src, float left,
                            float bottom, float right, float top, const platform::DrawColor& color) {
    // A rectangle given right to left or top to bottom (a flipped sprite) mirrors; only an empty one
    // draws nothing.
    if (!list || right == left || top == bottom || color.a == 0) return;
    platform::DrawItem item = Base();
    item.kind = platform::DrawItem::Kind::Quad;
    item.texture = texture;
    item.src = src;
    item.color = color;
    // The rectangle before rotation, about the object's origin; a negative scale mirrors.
    float x0 = x + left * sx, x1 = x + right * sx;
    // The top edge gives the smaller y: with y = 200, sy = 1, top = 30 and bottom = -10 the quad
    // spans 170 to 210.
    float y0 = y - top * sy, y1 = y - bottom * sy;
    if (x1 < x0) {
        std::swap(x0, x1);
        item.flipX = true;
    }
    if (y1 < y0) {
        std::swap(y0, y1);
        item.flipY = true;
    }
    item.dst = {x0, y0, x1 - x0, y1 - y0};
    // The sign changes because y points down here, and the pivot is the object's origin, not the
    // rectangle's centre.
    item.angle = -rotation;
    item.pivotX = x;
    item.pivotY = y;
    list->Add(std::move(item));
}

void UIDrawContext::AddSliced(const SpriteInfo& s, float left, float bottom, float right, float top,
                              const platform::DrawColor& color) {
    const float ppu = s.pixelsPerUnit;
    // Borders in local units, shrunk evenly when the rectangle is smaller than both borders.
    float bl = s.borderLeft / ppu, br = s.borderRight / ppu, bt = s.borderTop / ppu,
          bb = s.borderBottom / ppu;
    const float w = right - left, h = top - bottom;
    // For a width of 30 and two borders of 20, k is 30 / 40 = 0.75: each border becomes 15 and the
    // middle column has no width left.
    if (bl + br > w && bl + br > 0) {
        const float k = w / (bl + br);
        bl *= k;
        br *= k;
    }
    if (bt + bb > h && bt + bb > 0) {
        const float k = h / (bt + bb);
        bt *= k;
        bb *= k;
    }
    const float xs[4] = {left, left + bl, right - br, right};
    const float ys[4] = {top, top - bt, bottom + bb, bottom};  // top to bottom
    // The sheet is cut at the full borders, in pixels, so a shrunk corner squeezes its picture
    // rather than cropping it.
    const float us[4] = {s.rect.x, s.rect.x + s.borderLeft, s.rect.x + s.rect.w - s.borderRight,
                         s.rect.x + s.rect.w};
    const float vs[4] = {s.rect.y, s.rect.y + s.borderTop, s.rect.y + s.rect.h - s.borderBottom,
                         s.rect.y + s.rect.h};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const platform::DrawRect src{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
            // A side without a border has an empty strip on the sheet.
            if (src.w <= 0 || src.h <= 0) continue;
            AddQuad(s.texture, src, xs[col], ys[row + 1], xs[col + 1], ys[row], color);
        }
}

void UIDrawContext::AddMesh(platform::TextureId texture, const std::vector<Vector2>& points,
                            const std::vector<Vector2>& uvs, const std::vector<platform::DrawColor>& colors,
                            std::vector<int> indices) {
    if (!list || points.empty() || indices.empty()) return;
    platform::DrawItem item = Base();
    item.kind = platform::DrawItem::Kind::Mesh;
    item.texture = texture;
    item.vertices.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector2 p = Map(points[i]);
        platform::DrawVertex v;
        v.x = p.x;
        v.y = p.y;
        if (i < uvs.size()) {
            v.u = uvs[i].x;
            v.v = uvs[i].y;
        }
        // A colour list shorter than the points repeats its last entry, so one colour fills the
        // whole mesh.
        v.color = i < colors.size() ? colors[i] : (colors.empty() ? platform::DrawColor{} : colors.back());
        item.vertices.push_back(v);
    }
    // Vertices keep the order of points, so the caller's indices fit unchanged.
    item.indices = std::move(indices);
    list->Add(std::move(item));
}

}  // namespace engine::ui
