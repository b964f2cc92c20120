#pragma once
#include "engine/Component.h"

// Hides its object a fixed time after it was shown: the pooled effects show themselves with Show and
// go by themselves (or at once with OffHideAni). The time is the object's own (`mf_HideTime` in its
// template), 0.5 s unless it says otherwise; it runs on the game clock.
class HideEffect : public engine::Component {
  public:
    float mf_HideTime = 0.5f;
    float mfHideTime = 0.0f;  // left before the object hides; 0 when no hide is pending

    // The object shows, to hide once its time has run out.
    void Show();
    // The object hides at once.
    void OffHideAni();

    void Update() override;
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
};
