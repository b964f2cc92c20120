/*
 * Places an object's children in a grid by writing their local positions. Configure reads the
 * settings, Start does the first layout, and Update lays out again after repositionNow has been
 * set. Each layout gathers the children afresh, so a skipped child leaves no gap and keeps its old
 * position.
 */
#include "ui/UIGrid.h"

#include <vector>

#include "engine/GameObject.h"
#include "ui/UIJson.h"

namespace engine::ui {
namespace {
constexpr const char* kArrangements[] = {"Horizontal", "Vertical"};
}

void UIGrid::Configure(const nlohmann::json& def, TemplateContext& ctx) {
    UIJson j(def, ctx);
    j.ReadEnum("arrangement", arrangement, kArrangements);
    j.Read("cellWidth", cellWidth);
    j.Read("cellHeight", cellHeight);
    j.Read("maxPerLine", maxPerLine);
    j.Read("hideInactive", hideInactive);
    j.Read("centered", centered);
}

void UIGrid::Start() {
    Reposition();
}

void UIGrid::Update() {
    if (!repositionNow) return;
    // Cleared before the layout, so one request gives one layout.
    repositionNow = false;
    Reposition();
}

void UIGrid::Reposition() {
    GameObject* self = GetGameObject();
    std::vector<GameObject*> cells;
    for (size_t i = 0; i < self->ChildCount(); ++i) {
        GameObject* c = self->Child(i);
        if (c->IsDestroyed() || (hideInactive && !c->ActiveSelf())) continue;
        cells.push_back(c);
    }
    const int n = static_cast<int>(cells.size());
    const int perLine = maxPerLine > 0 ? maxPerLine : (n > 0 ? n : 1);
    // Rounds up: 7 cells with maxPerLine 3 give 3 lines and along 3.
    const int lines = (n + perLine - 1) / perLine;
    const int along = n < perLine ? n : perLine;
    float offsetX = 0, offsetY = 0;
    if (centered && n > 0) {
        const int cols = arrangement == Arrangement::Horizontal ? along : lines;
        const int rows = arrangement == Arrangement::Horizontal ? lines : along;
        // Centres the span between the outer cell centres: 3 columns of 100 start at -100 and end
        // at 100. Rows start at the positive end because y falls with each row.
        offsetX = -(cols - 1) * cellWidth / 2;
        offsetY = (rows - 1) * cellHeight / 2;
    }
    for (int i = 0; i < n; ++i) {
        const int a = i % perLine, line = i / perLine;
        const int col = arrangement == Arrangement::Horizontal ? a : line;
        const int row = arrangement == Arrangement::Horizontal ? line : a;
        // Starts from the current position so that z survives.
        Vector3 p = cells[static_cast<size_t>(i)]->LocalPosition();
        p.x = offsetX + col * cellWidth;
        p.y = offsetY - row * cellHeight;
        cells[static_cast<size_t>(i)]->SetLocalPosition(p);
    }
}

}  // namespace engine::ui
