#pragma once
// Plays a recipe into a mono clip: each layer's repeats are rendered and summed; a loop recipe is folded
// onto its loop length so that it repeats without a seam.
#include "AudioBuffer.h"
#include "Recipe.h"

class Synth {
  public:
    static AudioBuffer Render(const Recipe& recipe, int sampleRate = 44100);
};
