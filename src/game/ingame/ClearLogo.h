#pragma once
#include "engine/Component.h"

// The stage-clear logo on the stage screen's "ClearLogo": shown by GameManager::ShowClearPopup (its
// object plays its own animation when shown), it hides itself 1.3 s later and hands over to the finale
// picture (FieldUI::IllustChangeTop).
class ClearLogo : public engine::Component {
  public:
    static constexpr float kShowSeconds = 1.3f;
    void Show();
};
