/*
 * Turns queued pointer and key events into calls on the receivers of the object that was hit. The
 * pointer and key methods add to queue_, and Process then sends the events in order through Send.
 * Between events, pressed_, pressAt_, last_ and dragging_ carry the state of the press, which
 * decides whether a release ends a drag or clicks. Presses and clicks go to the hit object itself,
 * while drag events climb to its parents until one is taken.
 */
#include "ui/UIInput.h"

#include "engine/GameObject.h"
#include "ui/UIEventReceiver.h"
#include "ui/UIRoot.h"
#include "ui/UISystem.h"

namespace engine::ui {
namespace {
using Type = platform::InputEvent::Type;

template <typename F>
void EachReceiver(GameObject* object, F&& f) {
    if (!object) return;
    for (auto* r : object->GetComponents<UIEventReceiver>()) {
        // The receiver is an interface, so the cast reaches its component side to test Enabled. A
        // receiver that is no component is called regardless.
        auto* c = dynamic_cast<Component*>(r);
        if (c && !c->Enabled()) continue;
        f(r);
    }
}

// To the object, else to its parents, until a receiver takes it.
template <typename F>
void Bubble(GameObject* object, F&& f) {
    for (GameObject* o = object; o; o = o->Parent()) {
        bool taken = false;
        // f(r) comes first in the expression, so each enabled receiver on this object is called
        // even after another has taken the event.
        EachReceiver(o, [&](UIEventReceiver* r) { taken = f(r) || taken; });
        if (taken) return;
    }
}
}  // namespace

void UIInput::PointerDown(Vector2 at) {
    queue_.push_back({Type::PointerDown, at});
}
void UIInput::PointerMove(Vector2 at) {
    queue_.push_back({Type::PointerMove, at});
}
void UIInput::PointerUp(Vector2 at) {
    queue_.push_back({Type::PointerUp, at});
}
void UIInput::Click(Vector2 at) {
    PointerDown(at);
    PointerUp(at);
}
void UIInput::KeyDown(Key key) {
    queue_.push_back({Type::KeyDown, {}, key});
}
void UIInput::KeyUp(Key key) {
    queue_.push_back({Type::KeyUp, {}, key});
}

void UIInput::Push(const platform::InputEvent& e, int windowWidth, int windowHeight) {
    if (e.type == Type::KeyDown || e.type == Type::KeyUp) {
        queue_.push_back({e.type, {}, e.key});
        return;
    }
    queue_.push_back({e.type, UIRoot::ScreenToUI(e.x, e.y, windowWidth, windowHeight)});
}

void UIInput::Process(UISystem& system) {
    // Presses last for one Process call, while held_ carries over until the key goes up.
    down_.clear();
    // Handlers may queue more input (a bot); take this frame's events first.
    std::vector<Event> events;
    events.swap(queue_);
    for (const Event& e : events) Send(system, e);
}

void UIInput::Send(UISystem& system, const Event& e) {
    switch (e.type) {
        case Type::KeyDown:
            // A repeated KeyDown for a held key doesn't count as a new press. A key that goes down
            // and up in one batch is still in down_ but no longer in held_.
            if (!held_.count(e.key)) down_.insert(e.key);
            held_.insert(e.key);
            return;
        case Type::KeyUp:
            held_.erase(e.key);
            return;
        case Type::PointerDown: {
            GameObject* hit = system.HitTest(e.at);
            pressed_ = hit;
            pressAt_ = last_ = e.at;
            dragging_ = false;
            EachReceiver(hit, [&](UIEventReceiver* r) { r->OnUIPress(hit, true, e.at); });
            return;
        }
        case Type::PointerMove: {
            const Vector2 delta = e.at - last_;
            last_ = e.at;
            GameObject* p = pressed_.Get();
            if (!p) return;
            if (!dragging_ && (e.at - pressAt_).Magnitude() > dragThreshold) {
                dragging_ = true;
                Bubble(p, [&](UIEventReceiver* r) { return r->OnUIDragStart(p, e.at); });
            }
            // The drag start handlers may have affected the object, so it's fetched again from the
            // Ref, and null stops here.
            if (dragging_ && (p = pressed_.Get()))
                Bubble(p, [&](UIEventReceiver* r) { return r->OnUIDrag(p, delta, e.at); });
            return;
        }
        case Type::PointerUp: {
            // A release at a new position first acts as a move. A press at (0, 0) released at (50,
            // 0) passes the threshold of 12 and so ends as a drag, not a click.
            if (e.at.x != last_.x || e.at.y != last_.y) {
                Event move{Type::PointerMove, e.at};
                Send(system, move);
            }
            GameObject* p = pressed_.Get();
            pressed_.Reset();
            if (!p) return;
            EachReceiver(p, [&](UIEventReceiver* r) { r->OnUIPress(p, false, e.at); });
            if (dragging_) {
                Bubble(p, [&](UIEventReceiver* r) { return r->OnUIDragEnd(p); });
            } else if (system.HitTest(e.at) == p) {
                EachReceiver(p, [&](UIEventReceiver* r) { r->OnUIClick(p); });
            }
            dragging_ = false;
            return;
        }
    }
}

}  // namespace engine::ui
