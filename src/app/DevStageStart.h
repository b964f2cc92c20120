#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Ref.h"

class GameManager;
class StartPopupUI;

namespace app {

class Runtime;

// A profile past its first access: the pre-registration gift given, today's attendance taken, the
// opening story seen. With an entry popup's opener (DevStageStart::IsEntryPopup), the profile that makes
// the lobby's entry open that popup instead.
void SetUpDevProfile(GameManager& gm, const std::string& popup = "");

// Developer tooling behind --stage N, --lobby and --popup OPENER: the game starts as usual on a
// profile past its first access (the pre-registration gift given, today's attendance taken, the opening
// story seen); an entry popup (ShowAttendPopup, ShowPreReservePopup, ShowPanel_Dialog) gets the profile
// that makes the lobby's entry open it instead. Once the title's start button shows, it is pressed through
// the UI's own hit test (Runtime::Click), again if the title was not ready for it. Once the lobby is in, its
// curtain is up and no entry step waits: with a stage, its start popup is opened and its Start pressed
// through the UI, so a ticket is spent as a player's start spends it (with no ticket the no-tickets popup
// answers, logged; a stage the tables do not hold is logged and the game stays in the lobby); with an opener,
// it is called with the default arguments of DevPopupOpen and its popup is looked for on the focus stack;
// with neither, the game stays in the lobby.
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

  public:
    // Openers the lobby's entry calls itself: the flag sets up the profile that makes them due.
    static bool IsEntryPopup(const std::string& opener);

  private:
    bool profileSet_ = false;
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
