#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

// The swap skill's guide lines on its overlay: from the first pick's cell toward each neighbour that
// can take part in the swap (a live block outside a bubble cell, no castella, no front tile).
class SwapReDrawLine : public engine::Component {
  public:
    engine::Ref<engine::GameObject> ReDrawLine_Up, ReDrawLine_Down, ReDrawLine_Right, ReDrawLine_Left;
    bool Up = false, Down = false, Left = false, Right = false;
    int miX = 0, miY = 0;

    void ReDrawLine(int miCellIdx);
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
};
