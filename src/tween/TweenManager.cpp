/*
 * Holds the running tweens, advances each with its own clock and drops the finished ones. During
 * an update new tweens wait in pending_ and dead ones are only marked; Sweep then erases and
 * merges once the walk is over. A tween that joined a sequence is treated like a dead one here,
 * since the sequence drives it.
 */
#include "tween/TweenManager.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine::tween {
namespace {
// A tween with nothing to animate: a delayed call.
class CallTween final : public Tween {
  public:
    // The delay is the tween's duration, so OnComplete does the call; zero or less fires on the
    // first update.
    explicit CallTween(float delay) : Tween(delay) { SetEase(Ease::Linear); }

  protected:
    void Apply(float, int) override {}
};
}  // namespace

TweenManager::TweenManager() {
    tweens_.reserve(static_cast<size_t>(capacity_));
}

TweenManager::~TweenManager() {
    // Callers' handles may outlive the manager; with a null pointer, Kill and Restart on these
    // tweens do not reach for it.
    for (auto& t : tweens_) t->manager_ = nullptr;
    for (auto& t : pending_) t->manager_ = nullptr;
}

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

void TweenManager::SetCapacity(int tweens) {
    capacity_ = std::max(1, tweens);
    warnedCapacity_ = false;
    tweens_.reserve(static_cast<size_t>(capacity_));
    pending_.reserve(static_cast<size_t>(capacity_) / 4);
}

// Does not look for duplicates, so the tween must not be listed yet; Restart checks inManager_
// first.
void TweenManager::Add(const TweenPtr& t) {
    if (!t) return;
    t->manager_ = this;
    t->inManager_ = true;
    if (t->killed_ || t->sequence_) sweepDue_ = true;
    // A tween added during an update gets its first step in the next one.
    if (updating_)
        pending_.push_back(t);
    else
        tweens_.push_back(t);
    const size_t live = tweens_.size() + pending_.size();
    if (live > static_cast<size_t>(capacity_) && !warnedCapacity_) {
        warnedCapacity_ = true;
        LogWarning("tweens: more than " + std::to_string(capacity_) + " running, growing the capacity");
    }
}

TweenPtr TweenManager::DelayedCall(float delay, std::function<void()> fn, bool realTime) {
    auto t = std::make_shared<CallTween>(delay);
    t->OnComplete(std::move(fn)).SetRealTime(realTime);
    Add(t);
    return t;
}

SequencePtr TweenManager::CreateSequence() {
    // Plain new, because the constructor is private and make_shared is not a friend.
    auto s = std::shared_ptr<Sequence>(new Sequence());
    Add(s);
    return s;
}

void TweenManager::Update(float scaledDelta, float realDelta) {
    // An update called from a callback must not sweep, or the outer loop's index and pointer would
    // go stale.
    const bool outer = !updating_;
    updating_ = true;
    // Index loop: callbacks may add tweens (they go to pending_) but never erase from tweens_.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        // Held by the list all along: nothing erases from it or moves it during the update.
        Tween* t = tweens_[i].get();
        if (t->killed_ || t->sequence_) {
            sweepDue_ = true;
            continue;
        }
        // A tween that ends by itself is killed too, so OnKill follows OnComplete.
        if (t->Advance(t->realTime_ ? realDelta : scaledDelta) && !t->killed_) t->Kill(false);
    }
    if (outer) {
        updating_ = false;
        if (sweepDue_ || !pending_.empty()) Sweep();
    }
}

void TweenManager::Sweep() {
    sweepDue_ = false;
    auto dead = [](const TweenPtr& t) {
        if (t->killed_ || t->sequence_) {
            // Lets Restart add the tween again after it has been dropped.
            t->inManager_ = false;
            return true;
        }
        return false;
    };
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), dead), tweens_.end());
    for (auto& t : pending_)
        if (!dead(t)) tweens_.push_back(std::move(t));
    pending_.clear();
}

template <typename Pred>
int TweenManager::KillIf(Pred pred, bool complete) {
    // Kill runs callbacks that may add tweens or sweep, so the matches are collected first and
    // held alive. One killed meanwhile by another's callback still counts.
    std::vector<TweenPtr> hit;
    for (auto* list : {&tweens_, &pending_})
        for (auto& t : *list)
            if (!t->killed_ && !t->sequence_ && pred(*t)) hit.push_back(t);
    for (auto& t : hit) t->Kill(complete);
    if (!updating_) Sweep();
    return static_cast<int>(hit.size());
}

int TweenManager::Kill(const void* target, bool complete) {
    // Without this, null would match every tween that has no target.
    if (!target) return 0;
    return KillIf([target](const Tween& t) { return t.target_ == target; }, complete);
}

int TweenManager::KillByOwner(const void* owner, bool complete) {
    if (!owner) return 0;
    return KillIf([owner](const Tween& t) { return t.owner_ == owner; }, complete);
}

int TweenManager::Drop(const void* gone) {
    if (!gone) return 0;
    int n = 0;
    for (auto* list : {&tweens_, &pending_})
        for (auto& t : *list)
            if (!t->killed_ && !t->sequence_ && (t->target_ == gone || t->owner_ == gone)) {
                // Set directly instead of through Kill: no callback runs, so the lists cannot
                // change during the walk.
                t->killed_ = true;
                sweepDue_ = true;
                ++n;
            }
    if (n && !updating_) Sweep();
    return n;
}

int TweenManager::KillById(const std::string& id, bool complete) {
    return KillIf([&id](const Tween& t) { return t.id_ == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillIf([](const Tween&) { return true; }, complete);
}

bool TweenManager::IsTweening(const void* target) const {
    // complete_ is set before OnComplete fires, so a tween does not count from inside its own
    // callback.
    for (auto* list : {&tweens_, &pending_})
        for (auto& t : *list)
            if (!t->killed_ && !t->sequence_ && !t->complete_ && t->target_ == target) return true;
    return false;
}

// Paused and delayed tweens count as well.
int TweenManager::ActiveCount() const {
    int n = 0;
    for (auto* list : {&tweens_, &pending_})
        for (auto& t : *list)
            if (!t->killed_ && !t->sequence_) ++n;
    return n;
}

}  // namespace engine::tween
