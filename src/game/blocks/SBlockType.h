#pragma once

// The special kind of a block. Count has no explosion of its own; no block carries Empty.
enum class SBlockType : int {
    None = 0,
    VLine = 1,
    HLine = 2,
    Bomb = 3,
    Count = 4,
    ColorBomb = 5,
    Empty = 6,
};
