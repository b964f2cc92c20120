#pragma once

// The boosts the player chose before the stage, started when the mission intro ends. The stage screen
// (FieldUI) is the production one.
class StageBoosts {
  public:
    virtual ~StageBoosts() = default;

    virtual void Co_BoostOne() = 0;
};
