#pragma once
#include <functional>

#include "engine/Component.h"
#include "ui/UIEventReceiver.h"

namespace engine::ui {

// One handler per event for an object; binding a handler replaces the one before.
//   UIEventListener::Get(button)->onClick = [this](GameObject* o) { _OnClick(o); };
class UIEventListener : public Component, public UIEventReceiver {
  public:
    std::function<void(GameObject*)> onClick;
    std::function<void(GameObject*, bool)> onPress;
    std::function<void(GameObject*)> onDragStart;
    std::function<void(GameObject*, Vector2)> onDrag;
    std::function<void(GameObject*)> onDragEnd;

    // The object's listener, added when it has none; nullptr for a null object.
    static UIEventListener* Get(GameObject* object);

    void OnUIPress(GameObject* object, bool pressed, Vector2 at) override;
    void OnUIClick(GameObject* object) override;
    bool OnUIDragStart(GameObject* object, Vector2 at) override;
    bool OnUIDrag(GameObject* object, Vector2 delta, Vector2 at) override;
    bool OnUIDragEnd(GameObject* object) override;
};

}  // namespace engine::ui
