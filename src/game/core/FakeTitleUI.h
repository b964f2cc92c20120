#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

// The fake title screen: waits 2 s of real time, then loads "Title".
class FakeTitleUI : public engine::Component {
  public:
    void Start() override;
    engine::Routine NextScene();
};
