#include "app/Components.h"

#include "data/DataComponents.h"
#include "engine/ComponentRegistry.h"

namespace app {

void RegisterComponents() {
    // One line per library: each exposes its own Register...Components() that names its types.
    RegisterDataComponents();
}

}  // namespace app
