#pragma once

// The direction of a swap or drag, a hint wobble, a projectile or a rocket.
enum class Direction : int {
    None = 0,
    Left = 1,
    Right = 2,
    Up = 3,
    Down = 4,
};
