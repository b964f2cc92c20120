#pragma once

namespace platform {

// A pointer or key event from the window (the mouse stands for touch; Escape is the back key).
struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
    enum class Key { None, Escape, Enter, Space };
    Type type = Type::PointerMove;
    float x = 0, y = 0;  // window pixels
    Key key = Key::None;
};

}  // namespace platform
