#pragma once
#include "engine/Component.h"
#include "engine/Vector3.h"

namespace engine {

// An orthographic camera looking down the z axis at its object's position: `orthographicSize` world
// units from the centre to the top of the screen (1 for the UI root's scale, so the 1280-unit reference
// height fills the screen). The first camera to wake is the main one; when it goes, the next one found.
class Camera : public Component {
  public:
    float orthographicSize = 1.0f;

    static Camera* Main();

    // Screen pixels (from the bottom-left, y up; Screen's size) of a world position; z is kept.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;

    void Awake() override;
    void OnDestroy() override;
    void Configure(const nlohmann::json& def, TemplateContext& ctx) override;
};

}  // namespace engine
