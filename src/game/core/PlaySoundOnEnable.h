#pragma once
#include <string>

#include "engine/Component.h"

// Plays a track (a music table key, looping) or a voice line (a voice table key) each time its object
// is switched on: the title screen's music and voice objects.
class PlaySoundOnEnable : public engine::Component {
  public:
    std::string music;
    std::string voice;

    void OnEnable() override;
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
};
