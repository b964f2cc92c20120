#pragma once
// Interleaved float samples (-1..1) with the few operations the sound pipeline needs: levels, loop
// folding, trims, fades and gain.
#include <cstddef>
#include <vector>

class AudioBuffer {
  public:
    AudioBuffer() = default;
    AudioBuffer(int sampleRate, int channels, size_t frames);

    int SampleRate() const { return mRate; }
    int Channels() const { return mChannels; }
    size_t Frames() const { return mChannels ? mSamples.size() / mChannels : 0; }
    double Seconds() const { return mRate ? static_cast<double>(Frames()) / mRate : 0.0; }
    std::vector<float>& Samples() { return mSamples; }
    const std::vector<float>& Samples() const { return mSamples; }
    float& At(size_t frame, int channel) { return mSamples[frame * mChannels + channel]; }
    float At(size_t frame, int channel) const { return mSamples[frame * mChannels + channel]; }
    void Resize(size_t frames) { mSamples.resize(frames * mChannels, 0.0f); }

    float Peak() const;
    // RMS of the whole buffer in dB below full scale (-200 for silence).
    double RmsDb() const;
    // RMS of the loudest window of the given length (the whole buffer when it is shorter), in dB.
    double LoudestRmsDb(double windowSeconds) const;

    // Folds every frame at or past `loopFrames` back onto the start (frame i lands on i mod loopFrames)
    // and cuts the buffer to `loopFrames`: the ring-out of the last notes then sounds over the first
    // ones, so the buffer repeats without a seam. A shorter buffer is padded with silence.
    void FoldLoop(size_t loopFrames);
    // Drops the frames after the last one above the threshold (dB below full scale).
    void TrimEnd(double thresholdDb);
    // Drops the frames before the first one above the threshold, keeping `keepSeconds` before it.
    void TrimStart(double thresholdDb, double keepSeconds);
    void FadeIn(double seconds);
    void FadeOut(double seconds);
    void Gain(double factor);
    // Scales so that LoudestRmsDb(windowSeconds) meets targetDb, or less when the peak would pass
    // ceilingDb. Returns the gain applied (1 for silence).
    double Normalize(double targetDb, double windowSeconds, double ceilingDb);

    static double ToDb(double amplitude);
    static double FromDb(double db);

  private:
    int mRate = 0;
    int mChannels = 0;
    std::vector<float> mSamples;
};
