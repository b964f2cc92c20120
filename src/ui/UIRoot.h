#pragma once
#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine::ui {

// The root of a UI tree ("UI Root"): the 720x1280 reference space with its origin at the centre, y
// up. Its object is scaled so that one UI unit is kScale world units; a world position divided by
// kScale gives UI units.
class UIRoot : public Component {
  public:
    static constexpr float kScale = 0.0015625f;  // 2 / 1280
    static constexpr float kWidth = 720.0f;
    static constexpr float kHeight = 1280.0f;

    void Awake() override;

    // UI units (origin centre, y up) from world space and back.
    static Vector2 WorldToUI(const Vector3& world) { return {world.x / kScale, world.y / kScale}; }
    static Vector3 UIToWorld(Vector2 ui) { return {ui.x * kScale, ui.y * kScale, 0}; }
    // Reference pixels (origin top-left, y down) from UI units and back.
    static Vector2 UIToReference(Vector2 ui) { return {ui.x + kWidth / 2, kHeight / 2 - ui.y}; }
    static Vector2 ReferenceToUI(Vector2 ref) { return {ref.x - kWidth / 2, kHeight / 2 - ref.y}; }
    // A window pixel of a window of that size (letterboxed) in UI units.
    static Vector2 ScreenToUI(float px, float py, int windowWidth, int windowHeight);
};

}  // namespace engine::ui
