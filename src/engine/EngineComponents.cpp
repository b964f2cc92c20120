/*
 * Ties the text name "Camera" to the Camera class in the ComponentRegistry.
 */
#include "engine/EngineComponents.h"

#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"

namespace engine {

void RegisterEngineComponents() {
    ComponentRegistry::Register<Camera>("Camera");
}

}  // namespace engine
