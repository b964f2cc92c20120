#pragma once
#include <chrono>
#include <memory>

namespace engine {

// Where the frame loop takes each frame's real delta from: the wall clock (the window) or a fixed step
// (headless runs and tests, 1/60 s by default, so ten simulated minutes take no real time).
class Clock {
  public:
    virtual ~Clock() = default;
    // Real seconds since the previous call (the first call: since construction, or one step).
    virtual double NextDelta() = 0;

    static std::unique_ptr<Clock> Fixed(double step = 1.0 / 60.0);
    static std::unique_ptr<Clock> Wall();
};

class FixedClock final : public Clock {
  public:
    explicit FixedClock(double step) : step_(step) {}
    double NextDelta() override { return step_; }

  private:
    double step_;
};

class WallClock final : public Clock {
  public:
    WallClock() : last_(std::chrono::steady_clock::now()) {}
    double NextDelta() override {
        auto now = std::chrono::steady_clock::now();
        double d = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        return d;
    }

  private:
    std::chrono::steady_clock::time_point last_;
};

inline std::unique_ptr<Clock> Clock::Fixed(double step) {
    return std::make_unique<FixedClock>(step);
}
inline std::unique_ptr<Clock> Clock::Wall() {
    return std::make_unique<WallClock>();
}

}  // namespace engine
