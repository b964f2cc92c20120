#pragma once
#include <cstdint>

namespace engine {

// Frame time as the game reads it. The frame loop advances it once at the start of every frame.
//   GameTime / DeltaTime        scaled seconds (stand still while the time scale is 0)
//   RealTime / UnscaledDeltaTime real seconds since the engine started
//   FrameCount                  frames begun so far (1 during the first frame)
// A frame's scaled delta is the real delta (at most MaxDeltaTime) times the time scale.
class Time {
  public:
    static float DeltaTime() { return static_cast<float>(delta_); }
    static float UnscaledDeltaTime() { return static_cast<float>(unscaledDelta_); }
    static float GameTime() { return static_cast<float>(time_); }
    static float RealTime() { return static_cast<float>(realTime_); }
    static double GameTimeAsDouble() { return time_; }
    static double RealTimeAsDouble() { return realTime_; }
    static float TimeScale() { return scale_; }
    // Negative values count as 0.
    static void SetTimeScale(float scale) { scale_ = scale < 0 ? 0 : scale; }
    static int64_t FrameCount() { return frame_; }
    static constexpr double MaxDeltaTime = 1.0 / 3.0;

    // The frame loop's side.
    static void Reset();
    static void BeginFrame(double realDelta);

  private:
    static inline double delta_ = 0, unscaledDelta_ = 0, time_ = 0, realTime_ = 0;
    static inline float scale_ = 1;
    static inline int64_t frame_ = 0;
};

}  // namespace engine
