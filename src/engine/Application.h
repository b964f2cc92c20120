#pragma once
#include <memory>

#include "engine/AsyncOperation.h"

namespace engine {

// App-wide switches the game reads and sets: quitting, the target frame rate of the window loop, and
// unused-resource unloads.
class Application {
  public:
    // Asks the frame loop to stop after this frame (OnApplicationQuit follows).
    static void Quit();
    static bool IsQuitting();
    static bool IsPaused();
    // Frames per second the window loop aims for; 0 or less: as fast as presenting allows.
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    static int TargetFrameRate() { return targetFrameRate_; }
    // Has the cached resources and templates checked against their files at the end of this frame
    // (done then): a changed file is read again on its next load.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();

  private:
    static inline int targetFrameRate_ = 60;
};

}  // namespace engine
