/*
 * Registers TableReader with the engine's component registry, under its class name.
 */
#include "data/DataComponents.h"

#include "data/TableReader.h"
#include "engine/ComponentRegistry.h"

void RegisterDataComponents() {
    engine::ComponentRegistry::Register<TableReader>("TableReader");
}
