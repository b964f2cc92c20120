/*
 * Plays child tweens and callbacks on one shared timeline. The building methods place items at a
 * start time and extend duration_, and they stop having an effect once the sequence has started.
 * Apply then turns the eased progress into a position and moves each child to its own local time.
 */
#include "tween/Sequence.h"

#include <algorithm>

#include "engine/Log.h"
#include "tween/TweenManager.h"

namespace engine::tween {

Sequence::Sequence() : Tween(0.0f) {
    // Linear keeps the timeline at even speed; another ease would distort the timing of all
    // children.
    SetEase(Ease::Linear);
}

// An endless tween counts as one loop. A delay of 0.5, a duration of 2 and 3 loops give 6.5.
float Sequence::Length(const Tween& t) {
    const float loops = t.Loops() < 0 ? 1.0f : static_cast<float>(t.Loops());
    return t.Delay() + t.Duration() * loops;
}

void Sequence::Grow(float end) {
    duration_ = std::max(duration_, end);
}

bool Sequence::Adopt(const TweenPtr& tween) {
    if (!tween || tween.get() == this) return false;
    if (tween->sequence_ || started_) {
        LogWarning("tween sequence: cannot add a tween that is already in a sequence or after the start");
        return false;
    }
    // Endless children are cut to one loop, because the timeline needs a finite end.
    if (tween->Loops() < 0) tween->SetLoops(1, tween->loopType_);
    tween->sequence_ = this;
    if (tween->manager_ && tween->inManager_) tween->manager_->sweepDue_ = true;
    return true;
}

Sequence& Sequence::Append(TweenPtr tween) {
    if (!Adopt(tween)) return *this;
    // Remembered for Join: appending 2 s, joining 3 s and appending 1 s gives starts 0, 0 and 3
    // and a length of 4.
    lastStart_ = duration_;
    Grow(lastStart_ + Length(*tween));
    items_.push_back({lastStart_, std::move(tween), {}});
    return *this;
}

Sequence& Sequence::Join(TweenPtr tween) {
    if (!Adopt(tween)) return *this;
    Grow(lastStart_ + Length(*tween));
    items_.push_back({lastStart_, std::move(tween), {}});
    return *this;
}

// Leaves lastStart_ alone, so a later Join still lines up with the last appended tween.
Sequence& Sequence::Insert(float at, TweenPtr tween) {
    if (!Adopt(tween)) return *this;
    at = std::max(0.0f, at);
    Grow(at + Length(*tween));
    items_.push_back({at, std::move(tween), {}});
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (!started_) Grow(duration_ + std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (started_) return *this;
    seconds = std::max(0.0f, seconds);
    for (auto& item : items_) item.at += seconds;
    lastStart_ += seconds;
    duration_ += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(Callback cb) {
    return InsertCallback(duration_, std::move(cb));
}

Sequence& Sequence::InsertCallback(float at, Callback cb) {
    if (started_) return *this;
    at = std::max(0.0f, at);
    Grow(at);
    items_.push_back({at, nullptr, std::move(cb)});
    return *this;
}

void Sequence::Begin() {
    // A position before zero lets a callback placed at 0 fire on the first step.
    lastPos_ = -1.0;
    lastLoop_ = -1;
}

void Sequence::ResetRun() {
    Tween::ResetRun();
    lastPos_ = -1.0;
    lastLoop_ = -1;
    for (auto& item : items_)
        if (item.tween) item.tween->ResetRun();
}

void Sequence::Apply(float eased, int loop) {
    const double pos = static_cast<double>(eased) * duration_;
    // A new loop of the sequence restarts the children's runs.
    const int runLoop = currentLoop_;
    if (runLoop != lastLoop_) {
        if (lastLoop_ >= 0) {
            for (auto& item : items_)
                if (item.tween) item.tween->ResetRun();
        }
        lastLoop_ = runLoop;
        // Odd yoyo loops run backwards, so they start from beyond the end; the first step then
        // counts as backward.
        lastPos_ = loopType_ == LoopType::Yoyo && runLoop % 2 == 1 ? duration_ + 1.0 : -1.0;
    }
    (void)loop;
    const bool forward = pos >= lastPos_;
    const double from = lastPos_;
    lastPos_ = pos;
    // Keep the children alive even if a callback drops the sequence's last handle.
    auto self = weak_from_this().lock();
    // Items are visited in the order they were added, so callbacks passed in one step run in that
    // order, not by time.
    for (size_t i = 0; i < items_.size(); ++i) {
        Item& item = items_[i];
        if (!item.tween) {
            // The window excludes the old position and includes the new one, so a callback fires
            // once per forward pass and never while going backward.
            if (forward && item.callback && from < item.at && item.at <= pos) {
                Callback cb = item.callback;
                cb();
                // The callback may have killed this sequence, in which case the remaining items
                // must not move.
                if (killed_) return;
            }
            continue;
        }
        Tween& child = *item.tween;
        if (child.killed_) continue;
        const double local = pos - item.at - child.Delay();
        if (local < 0.0) {
            // Before the child's start: rewind it only if it already ran.
            if (child.started_ && child.elapsed_ > 0.0) child.Goto(0.0, false);
            continue;
        }
        const double full = child.Duration() * std::max(1, child.Loops());
        if (forward && child.complete_ && local >= full) continue;
        // Clamping lands a child exactly on its end when a frame jumps past it: with start 1,
        // length 0.5 and position 2, local is 1 and the child goes to 0.5.
        child.Goto(std::min(local, full), forward);
        if (killed_) return;
    }
}

}  // namespace engine::tween
