/*
 * Passes pointer events on to the handlers bound for one object. The results of the drag methods
 * decide whether a drag stops here or goes on to the parents.
 */
#include "ui/UIEventListener.h"

#include "engine/GameObject.h"

namespace engine::ui {

UIEventListener* UIEventListener::Get(GameObject* object) {
    if (!object) return nullptr;
    // Reusing the listener is what lets a new binding replace the old one.
    if (auto* l = object->GetComponent<UIEventListener>()) return l;
    return object->AddComponent<UIEventListener>();
}

// Copies keep a handler alive while it rebinds itself.
void UIEventListener::OnUIPress(GameObject* object, bool pressed, Vector2) {
    if (auto f = onPress) f(object, pressed);
}
void UIEventListener::OnUIClick(GameObject* object) {
    if (auto f = onClick) f(object);
}
bool UIEventListener::OnUIDragStart(GameObject* object, Vector2) {
    // Binding onDrag alone is enough to take the start and the end of a drag as well.
    if (!onDragStart && !onDrag) return false;
    if (auto f = onDragStart) f(object);
    return true;
}
bool UIEventListener::OnUIDrag(GameObject* object, Vector2 delta, Vector2) {
    if (!onDrag) return false;
    auto f = onDrag;
    f(object, delta);
    return true;
}
bool UIEventListener::OnUIDragEnd(GameObject* object) {
    if (!onDragEnd && !onDrag) return false;
    if (auto f = onDragEnd) f(object);
    return true;
}

}  // namespace engine::ui
