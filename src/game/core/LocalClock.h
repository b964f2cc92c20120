#pragma once
#include <chrono>

// Where the game reads the wall-clock "now" from (stored dates, the ticket catch-up, the daily reset,
// the advertisement cool-down): the system clock, unless another one is installed (tests install one
// they can set and move).
class LocalClock {
  public:
    using TimePoint = std::chrono::system_clock::time_point;

    virtual ~LocalClock() = default;
    virtual TimePoint Now() const = 0;

    // The installed clock, else the system's.
    static const LocalClock& Current();
    static TimePoint NowPoint() { return Current().Now(); }
    // nullptr puts the system clock back. The clock must outlive its installation.
    static void Install(const LocalClock* clock);
};
