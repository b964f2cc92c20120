#pragma once
// Measures the tests make on decoded clips.
#include <algorithm>
#include <cmath>

#include "AudioBuffer.h"

namespace soundcheck {

// How a loop's join compares with its neighbourhood: the step from the last frame to the first, and
// the largest step between neighbours within `seconds` either side of the join. A click is a join
// step well above what surrounds it.
struct Join {
    double step = 0.0;
    double around = 0.0;
    bool Clean() const { return step <= 1.5 * around + 0.004; }
};

inline Join MeasureJoin(const AudioBuffer& clip, double seconds = 0.02) {
    Join j;
    const size_t frames = clip.Frames();
    const size_t span = std::min<size_t>(frames / 2, static_cast<size_t>(seconds * clip.SampleRate()));
    for (int c = 0; c < clip.Channels(); ++c) {
        j.step = std::max(j.step, static_cast<double>(std::fabs(clip.At(0, c) - clip.At(frames - 1, c))));
        for (size_t i = 1; i < span; ++i) {
            j.around = std::max(j.around, static_cast<double>(std::fabs(clip.At(i, c) - clip.At(i - 1, c))));
            j.around =
                std::max(j.around,
                         static_cast<double>(std::fabs(clip.At(frames - i, c) - clip.At(frames - i - 1, c))));
        }
    }
    return j;
}

// RMS in dB of the frames [from, from + count).
inline double RmsDb(const AudioBuffer& clip, size_t from, size_t count) {
    double sum = 0.0;
    size_t n = 0;
    for (size_t f = from; f < std::min(clip.Frames(), from + count); ++f)
        for (int c = 0; c < clip.Channels(); ++c, ++n)
            sum += static_cast<double>(clip.At(f, c)) * clip.At(f, c);
    return n ? AudioBuffer::ToDb(std::sqrt(sum / n)) : -200.0;
}

}  // namespace soundcheck
