#pragma once

namespace engine {
class Engine;
}

namespace app {

// Room for this many running tweens before the shared manager has to grow.
constexpr int kTweenCapacity = 700;

// Sizes the shared tween manager and advances it in the engine's tween phase with the scaled and the
// real delta of each frame, and drops the tweens of every object and component torn down. main calls it
// once at start-up.
void PlugInTweens(engine::Engine& eng);

}  // namespace app
