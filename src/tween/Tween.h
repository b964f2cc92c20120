#pragma once
#include <functional>
#include <memory>
#include <string>

#include "tween/Ease.h"

namespace engine::tween {

class TweenManager;
class Sequence;

enum class LoopType {
    Restart,      // every loop starts again from the start value
    Yoyo,         // every second loop runs backwards (ping-pong)
    Incremental,  // every loop continues from where the last one ended
};

// One running animation over time. Made and advanced by a TweenManager; the manager keeps it alive
// until it completes or is killed, callers may hold the shared pointer as a handle (a finished or
// killed tween is inert). Setters return the tween so they chain.
class Tween : public std::enable_shared_from_this<Tween> {
  public:
    using Callback = std::function<void()>;
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops < 0 loops for ever; 0 and 1 both play once.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Real time ignores the time scale (runs while the game is paused).
    Tween& SetRealTime(bool real = true);
    // What the tween animates (for Kill / IsTweening by target) and who started it (Kill by owner).
    Tween& SetTarget(const void* target);
    Tween& SetOwner(const void* owner);
    Tween& SetId(std::string id);
    Tween& OnStart(Callback cb);
    Tween& OnUpdate(Callback cb);
    Tween& OnStepComplete(Callback cb);
    Tween& OnComplete(Callback cb);
    Tween& OnKill(Callback cb);

    // Stops the tween where it is; with complete, jumps to the end first (running OnComplete).
    void Kill(bool complete = false);
    // Jumps to the end and finishes (no effect on endless loops).
    void Complete();
    void Pause();
    void Play();
    // Back to the start values and playing again from the beginning, delay included.
    void Restart();

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && !paused_; }
    bool IsComplete() const { return complete_; }
    bool IsRealTime() const { return realTime_; }
    bool InSequence() const { return sequence_ != nullptr; }
    float Duration() const { return duration_; }
    float Delay() const { return delay_; }
    int Loops() const { return loops_; }
    // Duration with every loop (a very large number for endless loops).
    float FullDuration() const;
    float Elapsed() const { return static_cast<float>(elapsed_); }
    int CompletedLoops() const { return completedLoops_; }
    Ease GetEase() const { return ease_; }
    const void* Target() const { return target_; }
    const void* Owner() const { return owner_; }
    const std::string& Id() const { return id_; }

  protected:
    explicit Tween(float duration);
    // First time the tween runs past its delay: read start values.
    virtual void Begin() {}
    // eased: the curve's value for this point of the loop; loop: index of the loop for incremental tweens.
    virtual void Apply(float eased, int loop) = 0;
    // A sequence restarts its children on each of its loops.
    virtual void ResetRun();

  private:
    friend class TweenManager;
    friend class Sequence;
    // Moves to `position` seconds after the delay. Returns true once the whole tween has completed.
    bool Goto(double position, bool fireCallbacks);
    // Advances by dt seconds of the tween's clock; true when it completed.
    bool Advance(float dt);
    void Fire(const Callback& cb);

    float duration_;
    float delay_ = 0.0f;
    float delayLeft_ = 0.0f;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    bool realTime_ = false;
    const void* target_ = nullptr;
    const void* owner_ = nullptr;
    std::string id_;
    Callback onStart_, onUpdate_, onStep_, onComplete_, onKill_;

    double elapsed_ = 0.0;
    int completedLoops_ = 0;
    int currentLoop_ = 0;  // loop being played, for sequences
    bool started_ = false;
    bool complete_ = false;
    bool killed_ = false;
    bool paused_ = false;
    bool inManager_ = false;
    TweenManager* manager_ = nullptr;
    Sequence* sequence_ = nullptr;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace engine::tween
