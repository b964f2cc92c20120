#pragma once
#include "ui/UIEventReceiver.h"
#include "ui/UIProgressBar.h"

namespace engine::ui {

// A progress bar the player drags: pressing or dragging on its collider sets the value from the
// pointer's position along the bar's widget (left edge 0, right edge 1). An optional thumb (child
// path) moves along with the value.
class UISlider : public UIProgressBar, public UIEventReceiver {
  public:
    std::string thumbPath;

    void OnUIPress(GameObject* object, bool pressed, Vector2 at) override;
    bool OnUIDragStart(GameObject* object, Vector2 at) override;
    bool OnUIDrag(GameObject* object, Vector2 delta, Vector2 at) override;
    bool OnUIDragEnd(GameObject*) override { return true; }
    void Configure(const nlohmann::json& def, TemplateContext& ctx) override;
    void Start() override;
    // Value at a UI position.
    void SetFromPointer(Vector2 at);

  private:
    void PlaceThumb();
};

}  // namespace engine::ui
