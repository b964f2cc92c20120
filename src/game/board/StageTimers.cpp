/*
 * Ties tweens, delayed calls and routines to one owner so that a stage reset can end them
 * together. Tweens and calls are marked with this object's address, which is what the kill calls
 * look for; the weak list of tweens serves only for counting. Routines carry no such mark, so
 * their host and id are recorded and each is stopped through its host. Both lists are pruned as
 * they grow, just before a new entry is added.
 */
#include "game/board/StageTimers.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "tween/TweenManager.h"

StageTimers::StageTimers() = default;

// The owner mark is this object's address, so whatever carries it has to be killed before the
// address becomes invalid.
StageTimers::~StageTimers() {
    engine::tween::TweenManager::Instance().KillByOwner(this);
    if (engine::Engine* eng = engine::Engine::Current()) eng->KillDelayedCalls(this);
}

StageTimers::TweenPtr StageTimers::DelayedCall(float seconds, const engine::Component* host,
                                               std::function<void()> fn) {
    std::weak_ptr<char> life;
    if (host) life = host->LifeToken();
    // An empty weak_ptr also reports expired, so the flag tells a call made without a host from
    // one whose host is gone; without it, hostless calls would never run fn.
    const bool hosted = host != nullptr;
    auto call =
        engine::tween::TweenManager::Instance().DelayedCall(seconds, [life, hosted, fn = std::move(fn)] {
            if (hosted && life.expired()) return;
            fn();
        });
    // The host as target: the host's teardown drops the call with it.
    if (host) call->SetTarget(host);
    // Own adds the owner mark, without which Cancel would not find the call.
    return Own(std::move(call));
}

// Only a weak reference is stored, so the list does not prolong the tween's life.
StageTimers::TweenPtr StageTimers::Own(TweenPtr tween) {
    if (!tween) return tween;
    tween->SetOwner(this);
    Prune();
    mTweens.push_back(tween);
    return tween;
}

uint64_t StageTimers::StartRoutine(engine::Component* host, std::string name, engine::Routine routine) {
    if (!host) return 0;
    const uint64_t id = host->StartCoroutine(std::move(name), std::move(routine));
    // An id of 0 means nothing started, so nothing is recorded.
    if (id == 0) return 0;
    Prune();
    mRoutines.push_back({host->LifeToken(), host, id});
    return id;
}

// The life token is tested before the id, and callers may dereference e.host only after this
// answers true, since the raw pointer outlives the component. Without a current engine nothing
// counts as running.
bool StageTimers::Running(const RoutineEntry& e) const {
    engine::Engine* eng = engine::Engine::Current();
    return eng && !e.life.expired() && eng->Routines().IsRunning(e.id);
}

// With 32 tweens of which 20 are still active, the next prune waits for 40 entries; with 5 active
// it waits for 32, the minimum.
void StageTimers::Prune() {
    if (mTweens.size() >= mTweensPruneAt) {
        std::erase_if(mTweens, [](const std::weak_ptr<engine::tween::Tween>& w) {
            auto t = w.lock();
            return !t || !t->IsActive();
        });
        mTweensPruneAt = std::max(kPruneAt, 2 * mTweens.size());
    }
    if (mRoutines.size() >= mRoutinesPruneAt) {
        std::erase_if(mRoutines, [this](const RoutineEntry& e) { return !Running(e); });
        mRoutinesPruneAt = std::max(kPruneAt, 2 * mRoutines.size());
    }
}

int StageTimers::Cancel() {
    // Counted before anything is stopped, as the lists are empty afterwards.
    const int running = ActiveCount();
    // The loop works on a local list, so a routine started or pruned while another is being
    // stopped cannot disturb the iteration.
    const std::vector<RoutineEntry> routines = std::move(mRoutines);
    mRoutines.clear();
    mRoutinesPruneAt = mTweensPruneAt = kPruneAt;
    for (const RoutineEntry& e : routines) {
        // Checked again for each entry, because stopping an earlier routine may have ended this
        // one or removed its host.
        if (Running(e)) e.host->StopCoroutine(e.id);
    }
    mTweens.clear();
    engine::tween::TweenManager::Instance().KillByOwner(this);
    if (engine::Engine* eng = engine::Engine::Current()) eng->KillDelayedCalls(this);
    return running;
}

// Finished entries may still sit in the lists until the next prune, so each is tested instead of
// using the list sizes. Engine delayed calls are not in either list and are counted by owner.
int StageTimers::ActiveCount() const {
    int n = 0;
    for (const auto& w : mTweens) {
        auto t = w.lock();
        if (t && t->IsActive()) ++n;
    }
    for (const RoutineEntry& e : mRoutines) n += Running(e) ? 1 : 0;
    if (engine::Engine* eng = engine::Engine::Current()) n += eng->Delayed().Count(this);
    return n;
}
