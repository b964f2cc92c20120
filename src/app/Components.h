#pragma once

namespace app {

// Registers every component type that templates and scenes name, library by library. main and the
// tests that load content call it once before the first scene.
void RegisterComponents();

}  // namespace app
