#pragma once
#include "engine/Vector2.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// Components that take pointer events on their object derive from this too. Press and click go to the
// topmost collider's object; drags go to the pressed object and, while nothing there takes them, to its
// parents (a scroll view behind its cells). Positions are in UI units.
class UIEventReceiver {
  public:
    virtual ~UIEventReceiver() = default;
    virtual void OnUIPress(GameObject* /*object*/, bool /*pressed*/, Vector2 /*at*/) {}
    virtual void OnUIClick(GameObject* /*object*/) {}
    // Return true when the drag is taken (stops it going to the parents).
    virtual bool OnUIDragStart(GameObject* /*object*/, Vector2 /*at*/) { return false; }
    virtual bool OnUIDrag(GameObject* /*object*/, Vector2 /*delta*/, Vector2 /*at*/) { return false; }
    virtual bool OnUIDragEnd(GameObject* /*object*/) { return false; }
};

}  // namespace engine::ui
