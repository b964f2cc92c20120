/*
 * Scales the root object so that its children can use UI units, and converts window pixels to
 * those units through the letterboxed reference space.
 */
#include "ui/UIRoot.h"

#include "engine/GameObject.h"
#include "platform/draw/Letterbox.h"

namespace engine::ui {

void UIRoot::Awake() {
    GetGameObject()->SetLocalScale({kScale, kScale, kScale});
}

Vector2 UIRoot::ScreenToUI(float px, float py, int windowWidth, int windowHeight) {
    const auto box = platform::Letterbox::For(windowWidth, windowHeight);
    float rx, ry;
    box.ToReference(px, py, rx, ry);
    return ReferenceToUI({rx, ry});
}

}  // namespace engine::ui
