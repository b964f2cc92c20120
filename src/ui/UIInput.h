#pragma once
#include <set>
#include <vector>

#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "platform/draw/InputEvent.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class UISystem;

// Pointer and key input for the UI. Events are queued (from the window or simulated by tests and the
// bot) and routed once a frame in the engine's input phase: press, click, drag start, drag and drag
// end to the topmost collider under the pointer; keys count as down for the frame they arrive in.
class UIInput {
  public:
    using Key = platform::InputEvent::Key;
    // Movement (UI units) after which a press becomes a drag and no longer clicks.
    float dragThreshold = 12.0f;

    // Positions in UI units (origin centre, y up).
    void PointerDown(Vector2 at);
    void PointerMove(Vector2 at);
    void PointerUp(Vector2 at);
    void Click(Vector2 at);
    void KeyDown(Key key);
    void KeyUp(Key key);
    // A window event; window size for the letterbox.
    void Push(const platform::InputEvent& event, int windowWidth, int windowHeight);

    // Went down in this frame.
    bool GetKeyDown(Key key) const { return down_.count(key) > 0; }
    bool GetKey(Key key) const { return held_.count(key) > 0; }
    GameObject* Pressed() const { return pressed_.Get(); }
    Vector2 PointerPosition() const { return last_; }

    // Routes the queued events (the input phase).
    void Process(UISystem& system);

  private:
    struct Event {
        platform::InputEvent::Type type;
        Vector2 at;
        Key key = Key::None;
    };
    void Send(UISystem& system, const Event& e);
    std::vector<Event> queue_;
    std::set<Key> down_, held_;
    Ref<GameObject> pressed_;
    Vector2 pressAt_, last_;
    bool dragging_ = false;
};

}  // namespace engine::ui
