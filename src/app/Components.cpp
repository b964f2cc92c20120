#include "app/Components.h"

#include "engine/EngineComponents.h"
#include "game/GameComponents.h"
#include "ui/UIComponents.h"

namespace app {

void RegisterComponents() {
    // One line per library: each exposes its own Register...Components() that names its types.
    engine::RegisterEngineComponents();
    engine::ui::RegisterUIComponents();
    RegisterGameComponents();
}

}  // namespace app
