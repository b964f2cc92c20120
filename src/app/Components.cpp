#include "app/Components.h"

#include "data/DataComponents.h"
#include "engine/ComponentRegistry.h"
#include "ui/UIComponents.h"

namespace app {

void RegisterComponents() {
    // One line per library: each exposes its own Register...Components() that names its types.
    RegisterDataComponents();
    engine::ui::RegisterUIComponents();
}

}  // namespace app
