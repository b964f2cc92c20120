/*
 * Keeps coroutines in a list and resumes those whose wait has ended. Start and Step both go
 * through Resume, which runs the innermost awaited routine until it suspends again. Ending or
 * stopping an entry only marks it and sets dirty_; Compact later removes it and destroys its
 * frame. depth_ counts the nested resumes and steps, and Compact is called only when it is zero,
 * so no frame is destroyed while its own code is on the stack.
 */
#include "engine/RoutineRunner.h"

#include <algorithm>
#include <exception>

#include "engine/Component.h"
#include "engine/Log.h"

namespace engine {

// Runs inside the catch handler of the coroutine, so the rethrow recovers the exception for
// logging. Since it is swallowed here, a failed nested routine proceeds to its final suspend and
// the routine awaiting it carries on as after a normal end.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        LogError(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        LogError("Routine ended by an unknown exception");
    }
}

RoutineRunner::~RoutineRunner() {
    StopAll();
}

namespace {
constexpr double kTimeEpsilon = 1e-7;
}

bool RoutineRunner::Ready(const Routine::promise_type& p, bool endOfFrame) {
    const int64_t frame = Time::FrameCount();
    // A wait begun during frame 10 stores 9 and ends in that frame's closing step; one begun in
    // the closing step stores 10 and ends in frame 11.
    if (endOfFrame) return p.wait == Routine::Wait::EndOfFrame && frame > p.frame;
    switch (p.wait) {
        case Routine::Wait::None:
            return true;
        case Routine::Wait::EndOfFrame:
            return false;
        case Routine::Wait::NextFrame:
            return frame > p.frame;
        case Routine::Wait::Scaled:
            return frame > p.frame && Time::GameTimeAsDouble() + kTimeEpsilon >= p.until;
        case Routine::Wait::Real:
            return frame > p.frame && Time::RealTimeAsDouble() + kTimeEpsilon >= p.until;
        case Routine::Wait::Until:
            return frame > p.frame && (!p.condition || p.condition() == p.conditionValue);
    }
    return false;
}

uint64_t RoutineRunner::Start(Component* owner, std::string name, Routine routine) {
    if (!routine.Valid() || routine.Done()) return 0;
    // Set before the first resume, because StopOwner skips its search while this is false and the
    // routine may stop its own owner straight away.
    if (owner) owner->ownedRoutines_ = true;
    std::unique_ptr<Entry> entry;
    if (spare_.empty()) {
        entry = std::make_unique<Entry>(Entry{nextId_++, owner, std::move(name), std::move(routine)});
    } else {
        // A reused entry gets a fresh id and goes to the back, so ids keep rising along entries_
        // and an old id no longer finds it.
        entry = std::move(spare_.back());
        spare_.pop_back();
        *entry = Entry{nextId_++, owner, std::move(name), std::move(routine)};
    }
    // Refers to the heap object, not to its slot: routines started during Resume may reallocate
    // entries_.
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    Resume(e);
    if (e.stopped) {
        if (depth_ == 0) Compact();
        return 0;
    }
    return e.id;
}

void RoutineRunner::Resume(Entry& e) {
    // Only the innermost routine is suspended at a wait; the outer ones continue through its final
    // suspend, so resuming an outer handle would skip the wait.
    auto inner = e.routine.GetHandle();
    while (inner.promise().child) inner = inner.promise().child;
    auto& p = inner.promise();
    p.wait = Routine::Wait::None;
    p.condition = nullptr;
    e.executing = true;
    ++depth_;
    inner.resume();
    --depth_;
    e.executing = false;
    // Asks the outermost routine, since inner may have ended and its frame may already be
    // destroyed by the routine that awaited it.
    if (e.routine.Done()) e.stopped = true;
    if (e.stopped) dirty_ = true;
}

void RoutineRunner::Step(bool endOfFrame) {
    const bool saved = RoutineClock::inEndOfFrame;
    RoutineClock::inEndOfFrame = endOfFrame;
    ++depth_;
    // Indexed, with the size read again each turn, because a resumed routine can start others and
    // grow the vector.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        // A Step called from inside a routine must pass over that routine: resuming a coroutine
        // that is not suspended is undefined.
        if (e.stopped || e.executing) continue;
        auto inner = e.routine.GetHandle();
        while (inner.promise().child) inner = inner.promise().child;
        bool ready = false;
        try {
            ready = Ready(inner.promise(), endOfFrame);
        } catch (const std::exception& ex) {
            // A condition that throws ends its routine.
            LogError("Routine \"" + e.name + "\" stopped: its wait condition failed: " + ex.what());
            e.stopped = dirty_ = true;
            continue;
        }
        if (ready) Resume(e);
    }
    --depth_;
    RoutineClock::inEndOfFrame = saved;
    if (depth_ == 0) Compact();
}

namespace {
constexpr size_t kSpareEntries = 64;
}

void RoutineRunner::Compact() {
    if (!dirty_) return;
    // Cleared first, so that a stop made while the frames below are destroyed sets it again and
    // leads to another pass at the end.
    dirty_ = false;
    // The ended leave in order, the others keep theirs; no list is made on the heap for it.
    std::vector<std::unique_ptr<Entry>> dead;
    dead.swap(dead_);
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        std::unique_ptr<Entry>& e = entries_[i];
        if (!e->stopped || e->executing) {
            if (kept != i) entries_[kept] = std::move(e);
            ++kept;
        } else {
            dead.push_back(std::move(e));
        }
    }
    entries_.resize(kept);
    // Raised so that stops made by destructors in these frames only mark entries and do not start
    // a nested Compact.
    ++depth_;
    // Destroys the frames in order (their locals may stop further routines); the emptied entries are
    // kept for the next starts.
    for (auto& e : dead) {
        e->routine.Reset();
        e->name.clear();
        if (spare_.size() < kSpareEntries) spare_.push_back(std::move(e));
        e.reset();
    }
    dead.clear();
    --depth_;
    // Hands the emptied vector back to keep its capacity for the next pass.
    if (dead_.empty()) dead_.swap(dead);
    if (dirty_ && depth_ == 0) Compact();
}

// The entries lie in the order they were started, so by id.
RoutineRunner::Entry* RoutineRunner::Find(uint64_t id) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const std::unique_ptr<Entry>& e, uint64_t v) { return e->id < v; });
    return it != entries_.end() && (*it)->id == id ? it->get() : nullptr;
}

// Stopping the routine that is executing only marks it: it runs on to its next suspension, while
// IsRunning already reports false. An unknown or already stopped id changes nothing.
void RoutineRunner::Stop(uint64_t id) {
    if (Entry* e = Find(id); e && !e->stopped) {
        e->stopped = true;
        dirty_ = true;
    }
    if (depth_ == 0) Compact();
}

int RoutineRunner::Stop(const Component* owner, std::string_view name) {
    int n = 0;
    for (auto& e : entries_) {
        if (e->owner == owner && !e->stopped && e->name == name) {
            e->stopped = true;
            ++n;
        }
    }
    if (n) dirty_ = true;
    if (depth_ == 0) Compact();
    return n;
}

// A null owner takes the full search and stops the routines that were started without one.
void RoutineRunner::StopOwner(const Component* owner) {
    // A component that never owned a routine has none to stop.
    if (owner && !owner->ownedRoutines_) {
        if (depth_ == 0) Compact();
        return;
    }
    for (auto& e : entries_) {
        if (e->owner == owner && !e->stopped) {
            e->stopped = true;
            dirty_ = true;
        }
    }
    if (depth_ == 0) Compact();
}

void RoutineRunner::StopAll() {
    for (auto& e : entries_) e->stopped = true;
    dirty_ = true;
    if (depth_ == 0) Compact();
}

bool RoutineRunner::IsRunning(uint64_t id) const {
    const Entry* e = id ? Find(id) : nullptr;
    return e && !e->stopped;
}

bool RoutineRunner::IsRunning(const Component* owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const std::unique_ptr<Entry>& e) {
        return e->owner == owner && !e->stopped && e->name == name;
    });
}

// Marked entries can stay in the list until Compact runs, so the list's size would count too many.
int RoutineRunner::Count() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const std::unique_ptr<Entry>& e) { return !e->stopped; }));
}

}  // namespace engine
