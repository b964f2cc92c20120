#pragma once
#include "engine/Component.h"
#include "engine/Vector2.h"
#include "ui/Color.h"

namespace engine::ui {

struct UIDrawContext;

enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// The base of everything drawn in the UI: depth within its panel, colour and alpha, size in UI units
// and pivot (where the object's origin sits on the rectangle). Children inherit its alpha.
class UIWidget : public Component {
  public:
    int depth = 0;
    Color color = Color::White();
    float width = 100.0f;
    float height = 100.0f;
    Pivot pivot = Pivot::Center;

    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    Vector2 Size() const { return {width, height}; }
    void SetSize(Vector2 size) {
        width = size.x;
        height = size.y;
    }
    // The local rectangle (left, bottom, right, top) from size and pivot.
    void LocalRect(float& left, float& bottom, float& right, float& top) const;
    static Vector2 PivotOffset(Pivot pivot);  // (0, 0) bottom-left .. (1, 1) top-right
    // The widget's colour with a final alpha.
    platform::DrawColor DrawColorFor(float alpha) const {
        Color c = color;
        c.a = 1.0f;
        return c.ToDraw(alpha);
    }

    // Adds the widget's draw items; `alpha` is the widget's final alpha (its own times inherited).
    virtual void Fill(UIDrawContext& ctx, float alpha) = 0;
    void Configure(const nlohmann::json& def, TemplateContext& ctx) override;

  protected:
    // Reads the shared widget fields; subclasses call it first.
    void ConfigureWidget(const nlohmann::json& def, TemplateContext& ctx);
};

}  // namespace engine::ui
