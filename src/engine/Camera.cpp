/*
 * Converts between world positions and screen pixels for an orthographic view, and keeps one
 * registered camera for Main to hand out. Awake takes the registration only when it is empty and
 * OnDestroy gives it up, after which Main searches the objects and registers what it finds. The
 * two conversions undo each other because both use the same half extents.
 */
#include "engine/Camera.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Singleton.h"
#include "engine/TemplateContext.h"

namespace engine {

Camera* Camera::Main() {
    if (Camera* registered = Registered<Camera>::Get()) return registered;
    Camera* found = GameObject::FindObjectOfType<Camera>();
    if (found) Registered<Camera>::Set(found);
    return found;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 at = GetGameObject() ? GetGameObject()->WorldPosition() : Vector3{};
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // The half width follows the aspect ratio: on a 1280 by 720 screen with size 1, halfW is about
    // 1.78, so a point 1.78 to the right of the camera lands on x = 1280.
    const float halfH = orthographicSize, halfW = orthographicSize * w / h;
    return {((world.x - at.x) / halfW + 1.0f) * 0.5f * w, ((world.y - at.y) / halfH + 1.0f) * 0.5f * h,
            world.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Vector3 at = GetGameObject() ? GetGameObject()->WorldPosition() : Vector3{};
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    const float halfH = orthographicSize, halfW = orthographicSize * w / h;
    return {at.x + (screen.x / w * 2.0f - 1.0f) * halfW, at.y + (screen.y / h * 2.0f - 1.0f) * halfH,
            screen.z};
}

void Camera::Awake() {
    if (!Registered<Camera>::Get()) Registered<Camera>::Set(this);
}

void Camera::OnDestroy() {
    Registered<Camera>::Forget(this);
}

void Camera::Configure(const nlohmann::json& def, TemplateContext& ctx) {
    ctx.Read(def, "orthographicSize", orthographicSize);
}

}  // namespace engine
