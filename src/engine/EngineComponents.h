#pragma once

namespace engine {

// Registers the engine's own component types ("Camera") for templates and scenes.
void RegisterEngineComponents();

}  // namespace engine
