/*
 * Turns a tween's clock into a loop index and an eased value, passes them to Apply and fires the
 * callbacks. Advance deals with pause and delay, then leaves the rest to Goto, which Complete and
 * Restart use too. Kill only marks the tween; the manager drops it at its next sweep. Since a
 * callback may kill the tween, Goto checks killed_ before it plays further.
 */
#include "tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tween/TweenManager.h"

namespace engine::tween {

Tween::Tween(float duration) : duration_(duration > 0.0f ? duration : 0.0f) {}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // Resets the remaining wait too, so calling this on a running tween makes it wait again.
    delay_ = delayLeft_ = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    loopType_ = type;
    return *this;
}
Tween& Tween::SetRealTime(bool real) {
    realTime_ = real;
    return *this;
}
Tween& Tween::SetTarget(const void* target) {
    target_ = target;
    return *this;
}
Tween& Tween::SetOwner(const void* owner) {
    owner_ = owner;
    return *this;
}
Tween& Tween::SetId(std::string id) {
    id_ = std::move(id);
    return *this;
}
Tween& Tween::OnStart(Callback cb) {
    onStart_ = std::move(cb);
    return *this;
}
Tween& Tween::OnUpdate(Callback cb) {
    onUpdate_ = std::move(cb);
    return *this;
}
Tween& Tween::OnStepComplete(Callback cb) {
    onStep_ = std::move(cb);
    return *this;
}
Tween& Tween::OnComplete(Callback cb) {
    onComplete_ = std::move(cb);
    return *this;
}
Tween& Tween::OnKill(Callback cb) {
    onKill_ = std::move(cb);
    return *this;
}

float Tween::FullDuration() const {
    if (loops_ < 0) return std::numeric_limits<float>::max();
    return duration_ * static_cast<float>(loops_);
}

void Tween::Fire(const Callback& cb) {
    if (!cb) return;
    // Keep the tween alive while its own callback runs (the callback may drop the last handle).
    auto self = weak_from_this().lock();
    // The callback may replace the very slot it is stored in, so a copy is run.
    Callback copy = cb;
    copy();
}

bool Tween::Goto(double position, bool fireCallbacks) {
    if (!started_) {
        // ResetRun leaves this set, so a restarted tween keeps the start values it first read.
        started_ = true;
        Begin();
        if (fireCallbacks) Fire(onStart_);
    }
    if (position < 0.0) position = 0.0;
    int loop = 0;
    double t = 1.0;
    bool done = false;
    // Avoids dividing by zero: the tween finishes at once at the end of its last loop, even when
    // set to loop for ever.
    if (duration_ <= 0.0f) {
        loop = loops_ > 0 ? loops_ - 1 : 0;
        done = true;
    } else if (loops_ > 0 && position >= static_cast<double>(duration_) * loops_) {
        loop = loops_ - 1;
        done = true;
    } else {
        // With a duration of 0.5 and 3 loops, position 0.8 is loop 1 at t = 0.6.
        loop = static_cast<int>(std::floor(position / duration_));
        t = (position - static_cast<double>(loop) * duration_) / duration_;
    }
    if (!fireCallbacks || completedLoops_ > loop) completedLoops_ = loop;
    const int reached = done ? loop + 1 : loop;
    while (completedLoops_ < reached) {
        ++completedLoops_;
        if (fireCallbacks) Fire(onStep_);
        if (killed_) return false;
    }
    // Play out the ends of the loops passed over (a sequence fires what lies at their ends).
    if (fireCallbacks && loop > currentLoop_) {
        // Plays out at most the last 64 loops passed, which bounds the work after a long step. Odd
        // Yoyo loops run backwards, so they end at 0.
        for (int l = std::max(currentLoop_, loop - 64); l < loop; ++l) {
            currentLoop_ = l;
            const float end = loopType_ == LoopType::Yoyo && l % 2 == 1 ? 0.0f : 1.0f;
            Apply(Evaluate(ease_, end), loopType_ == LoopType::Incremental ? l : 0);
            if (killed_) return false;
        }
    }
    float raw = static_cast<float>(t);
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) raw = 1.0f - raw;
    currentLoop_ = loop;
    Apply(Evaluate(ease_, raw), loopType_ == LoopType::Incremental ? loop : 0);
    elapsed_ = position;
    if (fireCallbacks) Fire(onUpdate_);
    // Moving back from the end clears the flag, so OnComplete can fire again on the next arrival.
    if (!done) {
        complete_ = false;
        return false;
    }
    if (!complete_) {
        complete_ = true;
        if (fireCallbacks) Fire(onComplete_);
    }
    return true;
}

bool Tween::Advance(float dt) {
    if (killed_ || paused_) return false;
    if (delayLeft_ > 0.0f) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0.0f) return false;
        // Time left over after the delay is kept: 0.1 left and a dt of 0.25 moves the tween by
        // 0.15.
        dt = -delayLeft_;
        delayLeft_ = 0.0f;
    }
    return Goto(elapsed_ + dt, true);
}

void Tween::ResetRun() {
    complete_ = false;
    completedLoops_ = 0;
    currentLoop_ = 0;
    elapsed_ = 0.0;
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete) Complete();
    // Complete already kills a tween outside a sequence; without this check OnKill would fire
    // twice.
    if (killed_) return;
    killed_ = true;
    if (manager_ && inManager_) manager_->sweepDue_ = true;
    Fire(onKill_);
}

void Tween::Complete() {
    if (killed_ || loops_ < 0) return;
    delayLeft_ = 0.0f;
    Goto(FullDuration(), true);
    // A child stays alive, because its sequence may play it again on another loop.
    if (!sequence_) Kill(false);
}

void Tween::Pause() {
    paused_ = true;
}
void Tween::Play() {
    paused_ = false;
}

void Tween::Restart() {
    if (sequence_) return;
    killed_ = false;
    paused_ = false;
    delayLeft_ = delay_;
    ResetRun();
    // A tween that has not started is left alone, as Goto would read its start values before the
    // delay has passed.
    if (started_) Goto(0.0, false);
    // A killed tween the manager has not dropped yet simply runs on.
    if (manager_ && !inManager_) manager_->Add(shared_from_this());
}

}  // namespace engine::tween
