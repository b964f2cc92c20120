#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

// Developer template "Prefabs/Dev/CharacterSheet": both characters in each of its motions side by
// side, composed from the motion tables as the scene players compose them (IllustLayers::GetIllust),
// for looking at the picture layers. Child "Motion<i>" shows motions[i]: its "Tavrin" and "Nerel"
// objects hold the layers "Body", "Hand", "Mouth", "Eye", "Fifth"; its label "Name" names the motion.
class CharacterSheet : public engine::Component {
  public:
    std::vector<std::string> motions;

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
    void Start() override;
};
