/*
 * Reads the fields shared by all widgets and turns size and pivot into a rectangle around the
 * object's origin.
 */
#include "ui/UIWidget.h"

#include "ui/UIJson.h"

namespace engine::ui {
namespace {
constexpr const char* kPivots[] = {"TopLeft", "Top",        "TopRight", "Left",       "Center",
                                   "Right",   "BottomLeft", "Bottom",   "BottomRight"};
}

Vector2 UIWidget::PivotOffset(Pivot p) {
    const int i = static_cast<int>(p);
    // Pivot values run row by row from the top, three to a row: Right is 5, so column 2 and row 1
    // give (1, 0.5).
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

void UIWidget::LocalRect(float& left, float& bottom, float& right, float& top) const {
    const Vector2 o = PivotOffset(pivot);
    // TopLeft has offset (0, 1), so a 100 by 100 widget spans 0 to 100 across and -100 to 0
    // upward.
    left = -o.x * width;
    right = left + width;
    bottom = -o.y * height;
    top = bottom + height;
}

void UIWidget::ConfigureWidget(const nlohmann::json& def, TemplateContext& ctx) {
    UIJson j(def, ctx);
    j.Read("depth", depth);
    j.Read("color", color);
    float a = color.a;
    // Read after the colour, so a separate alpha overrides the colour's own.
    if (j.Read("alpha", a)) color.a = a;
    Vector2 size{width, height};
    j.Read("size", size);
    width = size.x;
    height = size.y;
    j.Read("width", width);
    j.Read("height", height);
    j.ReadEnum("pivot", pivot, kPivots);
}

void UIWidget::Configure(const nlohmann::json& def, TemplateContext& ctx) {
    ConfigureWidget(def, ctx);
}

}  // namespace engine::ui
