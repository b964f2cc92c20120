#pragma once
// How loud each kind of clip is made. The game plays one-shot effects at volume 0.5, effect loops at
// 0.25, music at 0.7 and voices at 1; these levels (RMS of the loudest window, peak ceiling) balance
// them against each other: voices on top, then effects, then music, idle loops under the music.
#include <string_view>

struct ClipLevel {
    double targetDb;       // RMS of the loudest window, dB below full scale
    double windowSeconds;  // the window (long enough for the whole clip: the clip's own RMS)
    double ceilingDb;      // peaks stay at or under this

    static constexpr ClipLevel Effect() { return {-10.0, 0.1, -1.0}; }
    static constexpr ClipLevel EffectLoop() { return {-12.0, 600.0, -1.0}; }
    static constexpr ClipLevel Music() { return {-18.0, 600.0, -1.5}; }  // Vorbis overshoots a little
    static constexpr ClipLevel Voice() { return {-14.0, 0.3, -1.0}; }
};
