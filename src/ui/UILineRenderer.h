#pragma once
#include <string>
#include <vector>

#include "engine/Vector2.h"
#include "ui/UIWidget.h"

namespace engine::ui {

// A line through points (local UI units) of a given width, colour blending from startColor to
// endColor along it (beams, links). With a sprite the line is textured: the sprite repeats
// textureScaleX times along each segment, shifted by textureOffsetX repeats (a scroll); without one
// it is a flat colour.
class UILineRenderer : public UIWidget {
  public:
    std::vector<Vector2> points;
    float lineWidth = 8.0f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    std::string sprite;
    float textureScaleX = 1.0f;
    float textureOffsetX = 0.0f;

    void Fill(UIDrawContext& ctx, float alpha) override;
    void Configure(const nlohmann::json& def, TemplateContext& ctx) override;
};

}  // namespace engine::ui
