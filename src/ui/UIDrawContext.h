#pragma once
#include <string>
#include <vector>

#include "engine/Vector2.h"
#include "platform/draw/DrawList.h"
#include "ui/Color.h"

namespace engine::ui {

struct SpriteInfo;

// Where one object's widgets land: its transform into reference pixels, its panel's depth, the alpha
// inherited from panels and parent widgets, and the clip. Widgets add their draw items through it.
struct UIDrawContext {
    platform::DrawList* list = nullptr;
    int layer = 0;
    int depth = 0;
    float alpha = 1.0f;  // inherited (not the widget's own)
    bool clipped = false;
    platform::DrawRect clip;
    // Object transform: reference-pixel position of the object's origin, scale (reference pixels per
    // local unit) and rotation (degrees counter-clockwise, as in the scene).
    float x = 0, y = 0;
    float sx = 1, sy = 1;
    float rotation = 0;
    std::string tag;     // what is drawn (sprite name, texture path)
    std::string object;  // the object's name

    // A local point (y up) in reference pixels.
    Vector2 Map(Vector2 local) const;
    // A quad from a texture rect onto a local rectangle (left, bottom, right, top).
    void AddQuad(platform::TextureId texture, const platform::DrawRect& src, float left, float bottom,
                 float right, float top, const platform::DrawColor& color);
    // The nine parts of a sliced sprite over a local rectangle.
    void AddSliced(const SpriteInfo& sprite, float left, float bottom, float right, float top,
                   const platform::DrawColor& color);
    // Triangles of local points with texture coordinates.
    void AddMesh(platform::TextureId texture, const std::vector<Vector2>& points,
                 const std::vector<Vector2>& uvs, const std::vector<platform::DrawColor>& colors,
                 std::vector<int> indices);
    platform::DrawItem Base() const;
};

}  // namespace engine::ui
