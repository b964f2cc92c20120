#pragma once
#include "engine/Component.h"

// The stage screen on "UI Root/FieldUI" of the "Game" scene. So far its creation hook only: a cold
// start straight into the game goes through the start-up scenes first.
class FieldUI : public engine::Component {
  public:
    void Awake() override;
};
