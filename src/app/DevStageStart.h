#pragma once
#include <cstdint>

#include "engine/Ref.h"

class StartPopupUI;

namespace app {

class Runtime;

// Developer tooling behind --stage N: the game starts as usual; once the title's start button shows,
// it is pressed through the UI's own hit test (Runtime::Click), again if the title was not ready for
// it; once the lobby is in and its curtain is up, the start popup of stage N is opened and its Start is
// pressed through the UI, so a ticket is spent as a player's start spends it (with no ticket the
// no-tickets popup answers, logged). A stage the tables do not hold is logged and the game stays in the
// lobby.
class DevStageStart {
  public:
    enum class Step { Title, Lobby, StartPopup, Done };

    explicit DevStageStart(int stage) : stage_(stage) {}
    // After each frame of the runtime.
    void AfterFrame(Runtime& runtime);
    Step CurrentStep() const { return step_; }

  private:
    static constexpr int64_t kRetryFrames = 30;  // a press the title ignored is tried again
    int stage_;
    Step step_ = Step::Title;
    int64_t pressedAt_ = -1;
    engine::Ref<StartPopupUI> startPopup_;
};

}  // namespace app
