#pragma once
#include <vector>

#include "tween/Tween.h"

namespace engine::tween {

// Tweens and callbacks laid out on one timeline: appended one after another, joined to run beside
// the last appended, or inserted at a time. The sequence owns its children from then on: the manager
// no longer advances them on their own. Children loop once (an endless child plays one loop).
class Sequence final : public Tween {
  public:
    Sequence& Append(TweenPtr tween);
    // Runs beside the last appended tween (from the same start time).
    Sequence& Join(TweenPtr tween);
    Sequence& Insert(float at, TweenPtr tween);
    Sequence& AppendInterval(float seconds);
    // Pushes everything already there later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(Callback cb);
    Sequence& InsertCallback(float at, Callback cb);

    size_t ChildCount() const { return items_.size(); }

  protected:
    void Begin() override;
    void Apply(float eased, int loop) override;
    void ResetRun() override;

  private:
    friend class TweenManager;
    Sequence();
    struct Item {
        float at = 0.0f;
        TweenPtr tween;  // null for a callback
        Callback callback;
    };
    bool Adopt(const TweenPtr& tween);
    static float Length(const Tween& t);
    void Grow(float end);

    std::vector<Item> items_;
    float lastStart_ = 0.0f;
    double lastPos_ = -1.0;
    int lastLoop_ = -1;
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace engine::tween
