#pragma once

// What the stage screen asks of the stage tutorials: the tutorial popup found and hidden; whether this
// stage's tutorial is to be shown now (marking it seen); its start. The game manager is the production
// one (StageScreenState).
class StageTutorials {
  public:
    virtual ~StageTutorials() = default;

    virtual void Init_Tutorial() = 0;
    virtual bool CheckTutorial() = 0;
    virtual void StartTutorial() = 0;
};
