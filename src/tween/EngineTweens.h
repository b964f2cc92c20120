#pragma once

namespace engine {
class Engine;
}

namespace engine::tween {

// Joins the shared tween manager to an engine's frame: it advances in the tween phase with the scaled
// and the real delta of each frame, and the tweens of every object and component the engine tears down
// end without their callbacks. The runtime and the test fixtures call it once per engine.
void PlugIntoEngine(Engine& eng);

}  // namespace engine::tween
