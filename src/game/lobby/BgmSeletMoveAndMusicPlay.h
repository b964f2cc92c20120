#pragma once
#include "engine/Component.h"

// A marker of the music room (the previewed track, the chosen track): shown and moved to a track's
// height, keeping its own x.
class BgmSeletMoveAndMusicPlay : public engine::Component {
  public:
    void SelectorPosition(float x, float y, float z, int MusicNumber);
};
