/*
 * Renders a recipe by adding each repeat of each layer into one growing mono buffer, then folds it
 * if the recipe loops. Within a repeat, a sample runs from oscillator or noise through the filter,
 * the envelope and the gain into the mix. A single random generator, seeded by the recipe, serves
 * all layers in turn, so the same recipe gives the same draws, and adding or moving a layer
 * changes the noise of those after it. Oscillator and filter state starts afresh for each repeat.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Small, fast and the same on every machine (std distributions are not).
class Noise {
  public:
    // A state of 0 would stay 0 through all the shifts and xors, so seed 0 is swapped for another
    // value.
    explicit Noise(uint32_t seed) : mState(seed ? seed : 0x9e3779b9u) {}
    uint32_t Next() {
        mState ^= mState << 13;
        mState ^= mState >> 17;
        mState ^= mState << 5;
        return mState;
    }
    // Next never returns 0 and the divisor is 2 to the 32nd, so the result lies strictly between 0
    // and 1.
    double Uniform() { return Next() / 4294967296.0; }  // 0..1
    double Signed() { return Uniform() * 2.0 - 1.0; }   // -1..1

  private:
    uint32_t mState;
};

// Paul Kellet's economy pink filter over white noise.
class Pink {
  public:
    // Sums three smoothers with long, middle and short memory and some of the white noise itself.
    double Next(double white) {
        b0 = 0.99765 * b0 + white * 0.0990460;
        b1 = 0.96300 * b1 + white * 0.2965164;
        b2 = 0.57000 * b2 + white * 1.0526913;
        return (b0 + b1 + b2 + white * 0.1848) * 0.25;
    }

  private:
    double b0 = 0, b1 = 0, b2 = 0;
};

// Trapezoidal state-variable filter: stays stable while its cutoff moves.
class Svf {
  public:
    // Sets the coefficients and leaves ic1 and ic2 alone, so the cutoff can move in mid-sound. The
    // cap keeps the angle at 0.45 pi or less, away from pi/2 where tan runs to infinity.
    void Set(double cutoff, double q, int rate) {
        const double g = std::tan(kPi * std::min(cutoff, rate * 0.45) / rate);
        k = 1.0 / q;
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    // One step yields all three outputs: v1 is the band, v2 the low part, and the high part is
    // what remains of the input. The band is not normalized: at the cutoff its gain is q.
    double Next(double v0, Recipe::Filter type) {
        const double v3 = v0 - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        switch (type) {
            case Recipe::Filter::Lowpass:
                return v2;
            case Recipe::Filter::Highpass:
                return v0 - k * v1 - v2;
            case Recipe::Filter::Bandpass:
                return v1;
            case Recipe::Filter::None:
                break;
        }
        return v0;
    }

  private:
    double k = 1, a1 = 0, a2 = 0, a3 = 0, ic1 = 0, ic2 = 0;
};

// Smooths the corner of a band-limited step (square and saw) at phase t of width dt.
double PolyBlep(double t, double dt) {
    // Just after the step, t = 0 gives -1, rising to 0 at dt; the branch below climbs from 0
    // towards +1 just before it. With dt 0.1, t = 0.05 gives -0.25 and t = 0.95 gives 0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// The phases run in order, each taking its length off t. A length of 0 fails its t < length test,
// so nothing is divided by zero.
double Envelope(const Recipe::Layer& l, double t) {
    if (t < 0.0) return 0.0;
    if (l.bed && l.Tonal()) return 1.0;
    if (t < l.attack) return std::sin(0.5 * kPi * t / l.attack);
    t -= l.attack;
    if (t < l.hold) return 1.0;
    t -= l.hold;
    if (l.fade > 0.0) return t < l.fade ? std::cos(0.5 * kPi * t / l.fade) : 0.0;
    if (t >= l.decay) return 0.0;
    // -60 dB at the end of the decay, shifted so that it meets 0 there.
    return (std::pow(10.0, -3.0 * t / l.decay) - 0.001) / 0.999;
}

// Where a slide has got to, 0..1, at layer time t.
double Progress(const Recipe::Layer& l, double t) {
    // A slide of 0.03 s is half done at 0.015 s and then stays at 1, so the layer holds its end
    // values.
    const double span = l.slide > 0.0 ? l.slide : l.Length();
    return span > 0.0 ? std::clamp(t / span, 0.0, 1.0) : 1.0;
}

// From 880 to 1320 the halfway point is 1100 when linear and about 1078 by ratio, which is even in
// pitch.
double Slide(double from, double to, double p, bool linear) {
    if (to <= 0.0 || to == from) return from;
    if (linear || from <= 0.0) return from + (to - from) * p;
    return from * std::pow(to / from, p);
}

// Adds one repeat into out from start seconds on, lengthening out where needed. Start must not be
// negative, as it becomes an unsigned index.
void RenderRepeat(const Recipe::Layer& l, double start, double freqScale, double gain, Noise& noise, int rate,
                  std::vector<float>& out) {
    const size_t first = static_cast<size_t>(std::llround(start * rate));
    // A tone bed is exactly the loop long and joins by whole cycles; it is played twice and only the
    // second time is kept, so that its filter has settled as it will be at the join.
    const bool toneBed = l.bed && l.Tonal();
    const size_t loopFrames = toneBed ? static_cast<size_t>(std::llround(l.hold * rate)) : 0;
    // A 2 s tone bed at 44100 Hz renders 176400 frames and keeps the last 88200.
    const size_t frames = toneBed ? 2 * loopFrames : static_cast<size_t>(std::ceil(l.Length() * rate));
    const size_t skip = loopFrames;
    if (out.size() < first + frames - skip) out.resize(first + frames - skip, 0.0f);
    Pink pink;
    Svf svf;
    // Phase counts cycles from 0 to 1; the other two are in radians.
    double phase = 0.0, modPhase = 0.0, vibPhase = 0.0;
    constexpr size_t kControlStep = 16;  // filter settings follow the slide every 16 samples
    for (size_t n = 0; n < frames; ++n) {
        const double t = static_cast<double>(n) / rate;
        const double p = Progress(l, t);
        double freq = Slide(l.freq, l.freqEnd, p, l.linear) * freqScale;
        if (l.vibratoRate > 0.0) {
            freq *= std::pow(2.0, l.vibratoDepth / 12.0 * std::sin(vibPhase));
            vibPhase += 2.0 * kPi * l.vibratoRate / rate;
        }
        // Half a cycle per sample is the highest frequency the rate can carry.
        const double dt = std::min(freq / rate, 0.5);
        double s = 0.0;
        switch (l.wave) {
            case Recipe::Wave::Sine: {
                double mod = 0.0;
                if (l.fmRatio > 0.0) {
                    const double index =
                        l.fmIndexEnd >= 0.0 ? l.fmIndex + (l.fmIndexEnd - l.fmIndex) * p : l.fmIndex;
                    // The modulation is added to the sine's angle below, not to freq, so the
                    // carrier's own phase runs on evenly.
                    mod = index * std::sin(modPhase);
                    modPhase += 2.0 * kPi * freq * l.fmRatio / rate;
                    if (modPhase > 2.0 * kPi) modPhase = std::fmod(modPhase, 2.0 * kPi);
                }
                s = std::sin(2.0 * kPi * phase + mod);
                break;
            }
            case Recipe::Wave::Triangle:
                // Goes from -1 at phase 0 to 1 at 0.5 and back; it has no jump to smooth.
                s = 1.0 - 4.0 * std::fabs(phase - 0.5);
                break;
            case Recipe::Wave::Square:
                // The square jumps up at phase 0 and down at 0.5, so the second correction is
                // shifted by half a cycle and subtracted.
                s = (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, dt) -
                    PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
                break;
            case Recipe::Wave::Saw:
                s = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
                break;
            case Recipe::Wave::Noise:
                s = noise.Signed();
                break;
            case Recipe::Wave::Pink:
                s = pink.Next(noise.Signed());
                break;
            case Recipe::Wave::Dust: {
                // Clicks of random height at `density` per second on average.
                s = noise.Uniform() < l.density / rate ? noise.Signed() : 0.0;
                break;
            }
        }
        phase += dt;
        if (phase >= 1.0) phase -= std::floor(phase);
        if (l.filter != Recipe::Filter::None) {
            // Sample 0 always sets the filter, which matters because its coefficients start at 0.
            if (n % kControlStep == 0) svf.Set(Slide(l.cutoff, l.cutoffEnd, p, l.linear), l.q, rate);
            s = svf.Next(s, l.filter);
        }
        if (n >= skip) out[first + n - skip] += static_cast<float>(s * Envelope(l, t) * gain);
    }
}

}  // namespace

AudioBuffer Synth::Render(const Recipe& recipe, int sampleRate) {
    Noise noise(recipe.seed);
    std::vector<float> mono;
    for (const auto& layer : recipe.layers) {
        double freqScale = 1.0, gain = layer.gain;
        for (int r = 0; r < layer.repeat; ++r) {
            // A number is drawn even when jitter is 0, so skipping the draw would change the noise
            // that follows.
            const double start = std::max(0.0, layer.at + r * layer.every + layer.jitter * noise.Signed());
            RenderRepeat(layer, start, freqScale, gain, noise, sampleRate, mono);
            freqScale *= layer.step;
            gain *= layer.damp;
        }
    }
    // The size is read before the samples are moved out of mono.
    AudioBuffer out(sampleRate, 1, mono.size());
    out.Samples() = std::move(mono);
    if (recipe.loop > 0.0) out.FoldLoop(static_cast<size_t>(std::llround(recipe.loop * sampleRate)));
    return out;
}
