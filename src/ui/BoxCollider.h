#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Vector2.h"

namespace engine::ui {

// Makes its object touchable. The box is the object's widget rectangle unless a size is given
// (centre and size in local units). The topmost collider under the pointer takes the touch, so a
// collider also blocks everything below it.
class BoxCollider : public Component {
  public:
    bool autoSize = true;  // follow the widget's rectangle
    Vector2 center;
    Vector2 size{100, 100};
    int depth = 0;  // used when the object has no widget

    BoxCollider() = default;
    BoxCollider(const BoxCollider& other);
    ~BoxCollider() override;

    // Local rectangle (left, bottom, right, top).
    void LocalRect(float& left, float& bottom, float& right, float& top) const;
    void Configure(const nlohmann::json& def, TemplateContext& ctx) override;
    void OnEnable() override;
    void OnDisable() override;

    // Every collider enabled on an active object (between its OnEnable and OnDisable), in no order:
    // a hit test looks at these rather than walking every object.
    static const std::vector<BoxCollider*>& AllEnabled() { return enabled_; }

  private:
    void Leave();
    static inline std::vector<BoxCollider*> enabled_;
    size_t slot_ = SIZE_MAX;  // in enabled_
};

}  // namespace engine::ui
