#pragma once
// Renders a MIDI file to stereo samples with FluidSynth and a General MIDI sound font, faster than
// real time: the player is driven by the samples written, not by a clock.
#include <string>

#include "AudioBuffer.h"

class MidiRenderer {
  public:
    // Renders until the file ends and then `tailSeconds` more, so released notes and reverb ring out.
    static bool Render(const std::string& midiPath, const std::string& soundFont, double tailSeconds,
                       AudioBuffer& out, std::string* error, int sampleRate = 44100);
};
