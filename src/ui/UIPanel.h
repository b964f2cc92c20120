#pragma once
#include "engine/Component.h"
#include "engine/Vector2.h"

namespace engine::ui {

// Groups the widgets below it: they draw at the panel's depth (panels sort before widgets), fade with
// its alpha (nested panels multiply), and with clipping on are cut to its clip rectangle (centre and
// size in the panel's own units; nested clips intersect).
class UIPanel : public Component {
  public:
    int depth = 0;
    float alpha = 1.0f;
    bool clipping = false;
    Vector2 clipCenter;
    Vector2 clipSize{720, 1280};

    void Configure(const nlohmann::json& def, TemplateContext& ctx) override;
    // The nearest panel at or above the object (nullptr when none).
    static UIPanel* Find(const GameObject* object);
};

}  // namespace engine::ui
