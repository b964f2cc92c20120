#pragma once
// One synthesized sound: layers of oscillators or noise, each with its envelope, pitch slide, filter,
// frequency modulation and repeats, mixed into one mono clip. Written by RecipeParser, played by Synth.
#include <cstdint>
#include <string>
#include <vector>

struct Recipe {
    enum class Wave { Sine, Triangle, Square, Saw, Noise, Pink, Dust };
    enum class Filter { None, Lowpass, Highpass, Bandpass };

    struct Layer {
        int line = 0;
        Wave wave = Wave::Sine;
        double at = 0.0;        // start, seconds
        double freq = 440.0;    // Hz at the start of the slide
        double freqEnd = 0.0;   // Hz at the end of the slide; 0: no slide
        double slide = 0.0;     // seconds of the slides; 0: the whole layer
        bool linear = false;    // slides move linearly instead of by ratio
        double attack = 0.002;  // rise, seconds (quarter sine)
        double hold = 0.0;      // full level, seconds
        double decay = 0.2;     // exponential fall to -60 dB, seconds (when fade is 0)
        double fade = 0.0;      // quarter-cosine fall, seconds (instead of decay)
        double gain = 1.0;
        Filter filter = Filter::None;
        double cutoff = 1000.0;  // Hz at the start of the slide
        double cutoffEnd = 0.0;  // Hz at the end; 0: fixed
        double q = 0.707;
        double fmRatio = 0.0;       // modulator frequency / carrier frequency; 0: no modulation
        double fmIndex = 0.0;       // modulation depth in radians at the start of the slide
        double fmIndexEnd = -1.0;   // at the end; negative: fixed
        double vibratoRate = 0.0;   // Hz
        double vibratoDepth = 0.0;  // semitones
        double density = 30.0;      // dust: clicks per second
        int repeat = 1;             // times the layer is played
        double every = 0.1;         // seconds between repeats
        double jitter = 0.0;        // up to this many seconds earlier or later, per repeat
        double step = 1.0;          // frequency ratio from one repeat to the next
        double damp = 1.0;          // gain ratio from one repeat to the next
        // Loops only: the layer sounds through the whole loop. A tone stays at full level and must fit
        // whole cycles into the loop; noise and dust fade into themselves over `attack` at the join.
        bool bed = false;

        bool Tonal() const { return wave != Wave::Noise && wave != Wave::Pink && wave != Wave::Dust; }
        double Length() const { return attack + hold + (fade > 0.0 ? fade : decay); }
        // Seconds from the recipe's start to the end of the last repeat.
        double End() const { return at + (repeat - 1) * every + jitter + Length(); }
    };

    std::string key;
    std::string file;
    int line = 0;
    double loop = 0.0;   // seconds of a seamless loop; 0: played once
    double level = 0.0;  // dB added after the clip is brought to its kind's level (0 or less)
    uint32_t seed = 0;   // noise, dust and jitter; from the key unless given
    std::vector<Layer> layers;

    double End() const {
        double end = 0.0;
        for (const auto& l : layers) end = end > l.End() ? end : l.End();
        return end;
    }
    // The clip's length: the loop, or the end of the last layer.
    double Length() const { return loop > 0.0 ? loop : End(); }
};
