#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Ref.h"

class GameManager;
class StartPopupUI;

namespace app {

class Runtime;

// Developer tooling behind --stage N, --lobby and --popup OPENER: the game starts as usual on a
// profile past its first access; once the title's start button shows, it is pressed through the UI's
// own hit test (Runtime::Click), again if the title was not ready for it. Once the lobby is in and its
// curtain is up: with a stage, its start popup is opened and its Start pressed through the UI, so a
// ticket is spent as a player's start spends it (with no ticket the no-tickets popup answers, logged; a
// stage the tables do not hold is logged and the game stays in the lobby);
// with an opener, it is called with the default arguments of DevPopupOpen and its popup is looked for
// on the focus stack; with neither, the game stays in the lobby.
class DevStageStart {
  public:
    enum class Step { Title, Lobby, StartPopup, Popup, Done };

    explicit DevStageStart(int stage) : stage_(stage) {}
    // No stage: the lobby, then the opener when one is given.
    explicit DevStageStart(std::string popup) : popup_(std::move(popup)) {}
    // After each frame of the runtime.
    void AfterFrame(Runtime& runtime);
    Step CurrentStep() const { return step_; }

  private:
    void OpenPopup(GameManager& gm, Runtime& runtime);
    static constexpr int64_t kRetryFrames = 30;   // a press the title ignored is tried again
    static constexpr int64_t kPopupFrames = 120;  // an opened popup shows on the focus stack by then
    std::optional<int> stage_;
    std::string popup_;
    Step step_ = Step::Title;
    int64_t pressedAt_ = -1;
    engine::Ref<StartPopupUI> startPopup_;
    int64_t openedAt_ = -1;
};

}  // namespace app
