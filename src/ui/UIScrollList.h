#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/UIEventReceiver.h"

namespace engine::ui {

// A scrolling list of many items drawn by a few reusable cells: the object's panel clips the view,
// dragging (on the list or on any cell) scrolls it, and only as many cells exist as fit the view plus
// two. Each cell is made once from cellTemplate under the content child; when a cell comes to show
// another item, onInitializeItem(cell, itemIndex) fills it.
class UIScrollList : public Component, public UIEventReceiver {
  public:
    std::string cellTemplate;
    std::string contentPath = "Content";
    bool vertical = true;
    float cellSize = 100.0f;
    float viewSize = 600.0f;
    std::function<void(GameObject* cell, int index)> onInitializeItem;

    void SetItemCount(int count);
    int ItemCount() const { return count_; }
    // Scroll offset in UI units (0 at the first item).
    float Offset() const { return offset_; }
    void SetOffset(float offset);
    void ScrollTo(int index) { SetOffset(static_cast<float>(index) * cellSize); }
    float MaxOffset() const;
    // The cell showing an item, nullptr when it is out of view.
    GameObject* CellFor(int index) const;
    int CellCount() const { return static_cast<int>(cells_.size()); }

    void Start() override;
    bool OnUIDragStart(GameObject*, Vector2) override { return true; }
    bool OnUIDrag(GameObject* object, Vector2 delta, Vector2 at) override;
    bool OnUIDragEnd(GameObject*) override { return true; }
    void Configure(const nlohmann::json& def, TemplateContext& ctx) override;

  private:
    struct Cell {
        Ref<GameObject> object;
        int index = -1;
    };
    GameObject* Content();
    void Refresh(bool force);
    std::vector<Cell> cells_;
    int count_ = 0;
    float offset_ = 0.0f;
    bool built_ = false;
};

}  // namespace engine::ui
