/*
 * Measures and reshapes interleaved samples in memory. The level methods work on linear amplitude
 * and meet the dB scale only through ToDb and FromDb. Normalize builds on Peak, LoudestRmsDb and
 * Gain, while the trims and FoldLoop change the length of the one sample vector that everything
 * shares. References into that vector should not be kept across those calls.
 */
#include "AudioBuffer.h"

#include <algorithm>
#include <cmath>

AudioBuffer::AudioBuffer(int sampleRate, int channels, size_t frames)
    : mRate(sampleRate), mChannels(channels), mSamples(frames * channels, 0.0f) {}

// The floor avoids the logarithm of zero: 1e-10 is exactly -200 dB, and anything at or below it
// reports that.
double AudioBuffer::ToDb(double amplitude) {
    return amplitude > 1e-10 ? 20.0 * std::log10(amplitude) : -200.0;
}

double AudioBuffer::FromDb(double db) {
    return std::pow(10.0, db / 20.0);
}

float AudioBuffer::Peak() const {
    float peak = 0.0f;
    for (float s : mSamples) peak = std::max(peak, std::fabs(s));
    return peak;
}

double AudioBuffer::RmsDb() const {
    if (mSamples.empty()) return -200.0;
    double sum = 0.0;
    for (float s : mSamples) sum += static_cast<double>(s) * s;
    return ToDb(std::sqrt(sum / mSamples.size()));
}

double AudioBuffer::LoudestRmsDb(double windowSeconds) const {
    const size_t frames = Frames();
    if (frames == 0) return -200.0;
    // At least one frame and at most the whole buffer: 0.1 s at 44100 Hz is 4410 frames.
    const size_t window = std::clamp<size_t>(static_cast<size_t>(windowSeconds * mRate), 1, frames);
    // Running sum of squares per frame over a sliding window.
    double sum = 0.0, best = 0.0;
    auto energy = [&](size_t f) {
        double e = 0.0;
        for (int c = 0; c < mChannels; ++c) e += static_cast<double>(At(f, c)) * At(f, c);
        return e;
    };
    for (size_t f = 0; f < frames; ++f) {
        sum += energy(f);
        if (f >= window) sum -= energy(f - window);
        // Only full windows compete, the first one ending at frame window - 1.
        if (f + 1 >= window) best = std::max(best, sum);
    }
    return ToDb(std::sqrt(std::max(best, 0.0) / (static_cast<double>(window) * mChannels)));
}

// With loopFrames 1000, frames 0, 1000 and 2000 are summed into frame 0. The sums are not limited,
// so peaks can pass 1.
void AudioBuffer::FoldLoop(size_t loopFrames) {
    if (loopFrames == 0 || mChannels == 0) return;
    const size_t frames = Frames();
    std::vector<float> out(loopFrames * mChannels, 0.0f);
    for (size_t f = 0; f < frames; ++f) {
        const size_t to = f % loopFrames;
        for (int c = 0; c < mChannels; ++c) out[to * mChannels + c] += At(f, c);
    }
    mSamples = std::move(out);
}

void AudioBuffer::TrimEnd(double thresholdDb) {
    const double threshold = FromDb(thresholdDb);
    // One past the last loud frame, so a buffer with nothing above the threshold becomes empty.
    size_t last = 0;
    for (size_t f = 0; f < Frames(); ++f)
        for (int c = 0; c < mChannels; ++c)
            if (std::fabs(At(f, c)) > threshold) last = f + 1;
    Resize(last);
}

void AudioBuffer::TrimStart(double thresholdDb, double keepSeconds) {
    const double threshold = FromDb(thresholdDb);
    size_t first = Frames();
    for (size_t f = 0; f < Frames() && first == Frames(); ++f)
        for (int c = 0; c < mChannels; ++c)
            if (std::fabs(At(f, c)) > threshold) first = f;
    const size_t keep = static_cast<size_t>(keepSeconds * mRate);
    // The comparison keeps the unsigned subtraction from wrapping: first 1000 and keep 441 drop
    // 559 frames, first 300 drops none.
    first = first > keep ? first - keep : 0;
    mSamples.erase(mSamples.begin(), mSamples.begin() + static_cast<std::ptrdiff_t>(first * mChannels));
}

void AudioBuffer::FadeIn(double seconds) {
    const size_t n = std::min(Frames(), static_cast<size_t>(seconds * mRate));
    for (size_t f = 0; f < n; ++f)
        for (int c = 0; c < mChannels; ++c) At(f, c) *= static_cast<float>(f) / n;
}

void AudioBuffer::FadeOut(double seconds) {
    const size_t frames = Frames();
    const size_t n = std::min(frames, static_cast<size_t>(seconds * mRate));
    // Counts back from the end, so the very last frame is multiplied by 0.
    for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < mChannels; ++c) At(frames - 1 - i, c) *= static_cast<float>(i) / n;
}

void AudioBuffer::Gain(double factor) {
    for (float& s : mSamples) s = static_cast<float>(s * factor);
}

double AudioBuffer::Normalize(double targetDb, double windowSeconds, double ceilingDb) {
    const float peak = Peak();
    if (peak <= 0.0f) return 1.0;
    const double loud = LoudestRmsDb(windowSeconds);
    // The smaller gain wins: going from -16 to -10 dB asks for about 2.0, but a peak of 0.6 under
    // a -1 dB ceiling allows only about 1.49.
    const double gain = std::min(FromDb(targetDb - loud), FromDb(ceilingDb) / peak);
    Gain(gain);
    return gain;
}
