/*
 * Turns each frame's real duration into the shared static clocks, holding back only the scaled one
 * after a long frame.
 */
#include "engine/Time.h"

#include <algorithm>

namespace engine {

void Time::Reset() {
    delta_ = unscaledDelta_ = time_ = realTime_ = 0;
    scale_ = 1;
    frame_ = 0;
}

void Time::BeginFrame(double realDelta) {
    if (realDelta < 0) realDelta = 0;
    ++frame_;
    unscaledDelta_ = realDelta;
    realTime_ += realDelta;
    // At scale 2 a 0.5 s frame adds about 0.667 s of game time, but 0.5 s of real time.
    delta_ = std::min(realDelta, MaxDeltaTime) * scale_;
    time_ += delta_;
}

}  // namespace engine
