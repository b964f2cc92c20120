#pragma once
#include <cstdint>

namespace app {

class Runtime;

// Developer tooling behind --stage N: the game starts as usual; once the title's start button shows,
// it is pressed through the UI's own hit test (Runtime::Click), again if the title was not ready for
// it; once the lobby is in and its curtain is up, stage N is loaded as the start popup would load it
// (GameManager::miStageNo, GameManager::LoadGame). A stage the tables do not hold is logged and the
// game stays in the lobby.
class DevStageStart {
  public:
    enum class Step { Title, Lobby, Done };

    explicit DevStageStart(int stage) : stage_(stage) {}
    // After each frame of the runtime.
    void AfterFrame(Runtime& runtime);
    Step CurrentStep() const { return step_; }

  private:
    static constexpr int64_t kRetryFrames = 30;  // a press the title ignored is tried again
    int stage_;
    Step step_ = Step::Title;
    int64_t pressedAt_ = -1;
};

}  // namespace app
