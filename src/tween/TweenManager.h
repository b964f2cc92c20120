#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tween/Sequence.h"
#include "tween/Tween.h"
#include "tween/ValueTween.h"

namespace engine::tween {

// Runs every tween. The frame loop calls Update once per frame with the scaled and the real delta.
// Tweens made or killed inside callbacks take effect safely within the same update.
class TweenManager {
  public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The game's shared manager (advanced by the engine's tween phase).
    static TweenManager& Instance();

    // Room for this many running tweens without growing; past it the manager grows and logs once.
    void SetCapacity(int tweens);
    int Capacity() const { return capacity_; }

    template <typename T>
    std::shared_ptr<ValueTween<T>> To(std::function<T()> get, std::function<void(const T&)> set, T end,
                                      float duration) {
        auto t = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, duration);
        Add(t);
        return t;
    }
    // From `from` to the value the getter reads now; the setter gets `from` at once.
    template <typename T>
    std::shared_ptr<ValueTween<T>> From(std::function<T()> get, std::function<void(const T&)> set, T from,
                                        float duration) {
        auto t = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), T{}, duration);
        t->SetFrom(from);
        Add(t);
        return t;
    }
    // A tween of a type of its own (made with those arguments), run like the others.
    template <typename T, typename... Args>
    std::shared_ptr<T> Make(Args&&... args) {
        auto t = std::make_shared<T>(std::forward<Args>(args)...);
        Add(t);
        return t;
    }
    // Calls fn once after `delay` seconds (scaled time unless realTime).
    TweenPtr DelayedCall(float delay, std::function<void()> fn, bool realTime = false);
    SequencePtr CreateSequence();

    void Update(float scaledDelta, float realDelta);

    // Kill everything with that target / owner / id; returns how many were killed.
    int Kill(const void* target, bool complete = false);
    int KillByOwner(const void* owner, bool complete = false);
    int KillById(const std::string& id, bool complete = false);
    int KillAll(bool complete = false);
    int CompleteTarget(const void* target) { return Kill(target, true); }
    // Ends, without any callback, every tween whose target or owner is `gone` (an object or component
    // being torn down: its callbacks may point into it).
    int Drop(const void* gone);
    bool IsTweening(const void* target) const;
    // Running (not killed) top-level tweens; children of a sequence count with their sequence.
    int ActiveCount() const;

  private:
    friend class Tween;
    friend class Sequence;
    void Add(const TweenPtr& t);
    template <typename Pred>
    int KillIf(Pred pred, bool complete);
    void Sweep();

    std::vector<TweenPtr> tweens_;
    std::vector<TweenPtr> pending_;
    int capacity_ = 200;
    bool warnedCapacity_ = false;
    bool updating_ = false;
    bool sweepDue_ = false;  // a tween was killed or joined a sequence since the last sweep
};

}  // namespace engine::tween
