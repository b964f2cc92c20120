#pragma once
#include "engine/Component.h"
#include "engine/Vector3.h"

// The recollection room's selector: marks the chosen chapter, moving only up and down to its entry.
class SelectorMove : public engine::Component {
  public:
    // The chapter pointed at; 0: none.
    int Epsode_Data = 0;

    // Chapter 0 hides the selector (false). Otherwise it shows; the chapter already pointed at answers
    // true and nothing moves; another one is pointed at, the selector goes to `at`'s height keeping its
    // own x and z, and the answer is false.
    bool SelectorPosition(engine::Vector3 at, int EpsodeNumber);
};
