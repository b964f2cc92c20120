#pragma once
#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"

struct CurvePreset;
namespace engine::ui {
class TweenPosition;
class TweenScale;
class UISprite;
}  // namespace engine::ui

// The arrival action of a flight and the life of its owner: once the owner is gone (a closed popup,
// another scene) the flight still lands and calls nothing.
struct FlightAction {
    std::weak_ptr<char> owner;
    std::function<void()> action;
    FlightAction() = default;
    FlightAction(const engine::Component* owner_, std::function<void()> action_)
        : owner(owner_ ? std::weak_ptr<char>(owner_->LifeToken()) : std::weak_ptr<char>()),
          action(std::move(action_)) {}
    explicit operator bool() const { return static_cast<bool>(action); }
};

// A pooled flying icon (item or bubble): one flight from a local position to another along a position
// preset, scaled along a scale preset, the arrival action run at its end; then it puts itself away
// (MoveEnd): back at its holder's origin at scale 1, inactive.
class ItemEffect : public engine::Component {
  public:
    engine::Vector3 tweenPositionFrom;
    engine::Vector3 tweenPositionTo;
    engine::Ref<engine::ui::TweenPosition> myTween;
    engine::Ref<engine::ui::TweenScale> myScale;
    engine::Ref<engine::ui::UISprite> mySprite;

    // One flight; a null sprite keeps the icon's picture, an empty action runs none.
    void MoveUp(const engine::Vector3& fromPos, const engine::Vector3& nextPos,
                const engine::ui::UISprite* SpriteName, const CurvePreset& ComeTweenPosition,
                const CurvePreset& ComeTweenScale, FlightAction funtion);
    engine::Routine MoveEnd();
    // The icon put away at once, its flight and action dropped.
    void PutAway();
    bool Flying() const;

  private:
    FlightAction mArrival;
};
