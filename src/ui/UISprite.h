#pragma once
#include <string>

#include "ui/UIWidget.h"

namespace engine::ui {

struct SpriteInfo;

// A sprite of the atlases by name: simple (stretched), sliced (nine parts, borders keep their size) or
// filled (horizontal, vertical or radial, by an amount 0..1). Without a size in its template it takes
// the sprite's own size. A missing sprite name logs once and draws nothing.
class UISprite : public UIWidget {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillDirection { Horizontal, Vertical, Radial360 };

    Type type = Type::Simple;
    FillDirection fillDirection = FillDirection::Horizontal;
    float fillAmount = 1.0f;
    bool invert = false;  // fill from the right / top / counter-clockwise
    bool flipX = false, flipY = false;

    const std::string& SpriteName() const { return spriteName_; }
    void SetSpriteName(std::string name) { spriteName_ = std::move(name); }
    // Size := the sprite's own size in UI units.
    void MakePixelPerfect();
    void Fill(UIDrawContext& ctx, float alpha) override;
    void Configure(const nlohmann::json& def, TemplateContext& ctx) override;

  private:
    void FillRadial(UIDrawContext& ctx, const SpriteInfo& s, float l, float b, float r, float t,
                    const platform::DrawColor& c);
    std::string spriteName_;
};

}  // namespace engine::ui
