#pragma once
#include "engine/Component.h"

namespace engine::ui {

// Lays its active children out in cells: left to right (or top to bottom) with maxPerLine cells per
// line (0: one line), from the object's origin, the first cell's centre at the origin (or the whole
// block centred when centered is set). Reposition runs at the first frame, when repositionNow is set,
// and when called.
class UIGrid : public Component {
  public:
    enum class Arrangement { Horizontal, Vertical };
    Arrangement arrangement = Arrangement::Horizontal;
    float cellWidth = 100.0f;
    float cellHeight = 100.0f;
    int maxPerLine = 0;
    bool hideInactive = true;
    bool centered = false;
    bool repositionNow = false;

    void Reposition();
    void Start() override;
    void Update() override;
    void Configure(const nlohmann::json& def, TemplateContext& ctx) override;
};

}  // namespace engine::ui
