/*
 * Lays out a long list of items with a small ring of reused cells. Start, SetItemCount, SetOffset
 * and dragging lead to Refresh, which makes the cells on its first run with a positive cellSize,
 * shifts the content child by the offset and puts each cell at its item's place. Cells are hidden
 * when their item lies outside the list, and filled through the callback when they take on another
 * item.
 */
#include "ui/UIScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "ui/UIJson.h"

namespace engine::ui {

void UIScrollList::Configure(const nlohmann::json& def, TemplateContext& ctx) {
    UIJson j(def, ctx);
    j.Read("cellTemplate", cellTemplate);
    j.Read("content", contentPath);
    j.Read("vertical", vertical);
    j.Read("cellSize", cellSize);
    j.Read("viewSize", viewSize);
    j.Read("count", count_);
}

GameObject* UIScrollList::Content() {
    GameObject* c = GetGameObject()->Find(contentPath);
    return c ? c : GetGameObject();
}

// With 20 items of 100 and a view of 600 this is 1400; with 4 items the difference is -200, so the
// list stays at 0.
float UIScrollList::MaxOffset() const {
    return std::max(0.0f, count_ * cellSize - viewSize);
}

void UIScrollList::Start() {
    Refresh(true);
}

// Forces a refill, since the data behind an unchanged index may differ now; a shorter list also
// pulls the offset back into range.
void UIScrollList::SetItemCount(int count) {
    count_ = std::max(0, count);
    offset_ = std::clamp(offset_, 0.0f, MaxOffset());
    Refresh(true);
}

void UIScrollList::SetOffset(float offset) {
    offset_ = std::clamp(offset, 0.0f, MaxOffset());
    Refresh(false);
}

bool UIScrollList::OnUIDrag(GameObject*, Vector2 delta, Vector2) {
    // Dragging up shows later items of a vertical list; dragging left, of a horizontal one.
    SetOffset(offset_ + (vertical ? delta.y : -delta.x));
    return true;
}

GameObject* UIScrollList::CellFor(int index) const {
    for (const auto& c : cells_)
        if (c.index == index && c.object.Get()) return c.object.Get();
    return nullptr;
}

void UIScrollList::Refresh(bool force) {
    GameObject* content = Content();
    if (!built_ && cellSize > 0.0f) {
        // Set before the loop, so a template that fails is tried and logged once, not on every
        // drag. Later changes of viewSize or cellTemplate make no new cells.
        built_ = true;
        const int needed = static_cast<int>(std::ceil(viewSize / cellSize)) + 2;
        for (int i = 0; i < needed && !cellTemplate.empty(); ++i) {
            GameObject* cell = GameObject::Instantiate(cellTemplate, content);
            if (!cell) {
                LogError("UIScrollList on " + GetGameObject()->Path() + ": cannot make cell " + cellTemplate);
                break;
            }
            cells_.push_back({cell, -1});
        }
    }
    // Content moves by the offset; cell k holds item first + k, each at its item's place.
    Vector3 cp = content == GetGameObject() ? Vector3{} : content->LocalPosition();
    if (content != GetGameObject()) {
        if (vertical)
            cp.y = offset_;
        else
            cp.x = -offset_;
        content->SetLocalPosition(cp);
    }
    const int first = static_cast<int>(std::floor(offset_ / cellSize));
    const int n = static_cast<int>(cells_.size());
    for (int k = 0; k < n; ++k) {
        // Reuse: a cell keeps its item while that item is still in the window.
        const int item = first + ((k - first) % n + n) % n;
        Cell& cell = cells_[static_cast<size_t>(k)];
        GameObject* o = cell.object.Get();
        if (!o) continue;
        const bool shown = item >= 0 && item < count_;
        o->SetActive(shown);
        if (!shown) {
            cell.index = -1;
            continue;
        }
        Vector3 p = o->LocalPosition();
        if (vertical) {
            p.y = -static_cast<float>(item) * cellSize;
        } else {
            p.x = static_cast<float>(item) * cellSize;
        }
        o->SetLocalPosition(p);
        if (force || cell.index != item) {
            // Stored before the call, so CellFor already finds this cell inside the callback. The
            // callback runs from a copy and may replace onInitializeItem.
            cell.index = item;
            if (auto cb = onInitializeItem) cb(o, item);
        }
    }
}

}  // namespace engine::ui
