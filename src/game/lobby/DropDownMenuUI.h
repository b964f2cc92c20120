#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {
class TweenHeight;
}  // namespace engine::ui

// The lobby's drop-down menu on "Right/DropDownList": the arrow button unfolds the ranking,
// achievements and wrong-answer-list buttons and folds them again. While the menu moves the four
// colliders are off, so a tap on the arrow then does nothing. The "new" badges show while wrong quiz
// answers wait for review (on the arrow when folded, on the list button when unfolded). The taps
// themselves go to the lobby's tap table.
//
// Template: each of the four buttons carries a TweenPosition (from: folded, to: unfolded) and the menu
// object a TweenHeight on its frame sprite; the height tween's end finishes each move.
class DropDownMenuUI : public engine::Component {
  public:
    engine::Ref<engine::GameObject> Arrow, Rangking, Google, Quizlist;
    engine::Ref<engine::GameObject> Arrow_NewLabel, Quizlist_NewLabel;
    bool isPlayDown = false;

    void PlayDown();
    void PlayUp();
    // The folded state: arrow collider on, arrow badge by the wrong answers, arrow not flipped, the
    // three buttons hidden.
    void SetActiveFalse();
    // The menu moves (its colliders are off).
    bool IsMoving() const;
    // Wrong quiz answers wait for review.
    static bool HasWrongAnswers();

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
    std::vector<std::string> RequiredPaths() const override;

  private:
    void SetColliders(bool on);
    engine::ui::TweenHeight* FrameTween() const;
    // The four buttons' and the frame's tweens forward (down) or back; `done` when the frame's ends.
    void Move(bool down, std::function<void()> done);
    void SetArrowFlip(bool flipped);
    bool mbMoving = false;
};
