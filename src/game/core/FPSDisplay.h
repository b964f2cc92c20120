#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {
class UILabel;
}

// Shows the smoothed frame time and frame rate in the child label "FPS_Label".
class FPSDisplay : public engine::Component {
  public:
    engine::Ref<engine::ui::UILabel> FBS_Label;
    // The smoothed scaled frame time in seconds.
    float deltaTime = 0.0f;

    // "16.7 ms (60 fps)"; the rate reads "--" while the smoothed time is 0 (a time scale of 0 from the
    // first frame).
    static std::string Format(float deltaTime);

    void Awake() override;
    void Update() override;
};
