#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "tween/Ease.h"

namespace engine::ui {

// The base of the tweener components: animates one property of its object from `from` to `to` over
// `duration` seconds after `delay`, along an easing curve; once, looping, or back and forth
// (ping-pong); on scaled or real time. PlayForward / PlayReverse run it from where it stands,
// ResetToBeginning puts it back at the start of its direction. A component that is enabled plays;
// a "once" tweener disables itself at the end and runs its finish callbacks and messages.
// The group id picks tweeners for named animations (UIAnimator).
class UITweener : public Component {
  public:
    enum class Style { Once, Loop, PingPong };

    Style style = Style::Once;
    tween::Ease curve = tween::Ease::Linear;
    float duration = 1.0f;
    float delay = 0.0f;
    bool ignoreTimeScale = true;
    int tweenGroup = 0;
    // Names sent up the object's parents when a "once" play ends (UIMessageReceiver).
    std::vector<std::string> finishMessages;

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    void ResetToBeginning();
    // Jumps to the end of the current direction and finishes.
    void Finish();
    float Factor() const { return factor_; }
    bool Forward() const { return direction_ > 0; }

    // Replaces the finish callbacks with this one; AddOnFinished adds one.
    void SetOnFinished(std::function<void()> cb);
    void AddOnFinished(std::function<void()> cb);
    void ClearOnFinished() { onFinished_.clear(); }

    void Start() override;
    void Update() override;
    void Configure(const nlohmann::json& def, TemplateContext& ctx) override;
    // Applies the eased factor to the property.
    void Sample(float factor, bool finished);

  protected:
    virtual void OnSample(float eased, bool finished) = 0;
    // Reads from/to of the subclass.
    virtual void ConfigureValues(const nlohmann::json& def, TemplateContext& ctx) = 0;
    void Advance(float delta);
    void Finished();

  private:
    float factor_ = 0.0f;
    float direction_ = 1.0f;
    float delayLeft_ = 0.0f;
    bool started_ = false;
    std::vector<std::function<void()>> onFinished_;
};

}  // namespace engine::ui
