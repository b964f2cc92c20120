/*
 * Holds callbacks with the time each falls due and runs those that are due when Step is called.
 * The list holds the calls themselves, while a count per owner lets KillOwner and Count answer
 * without a scan when an owner has none. Each path that removes a single call goes through Forget
 * to keep the two in step.
 */
#include "engine/DelayedCalls.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

uint64_t DelayedCalls::Add(double seconds, std::function<void()> fn, const void* owner, bool realTime) {
    // The due time is absolute on the chosen clock, so Step must compare it with that same clock.
    const double now = realTime ? Time::RealTimeAsDouble() : Time::GameTimeAsDouble();
    calls_.push_back({nextId_, now + seconds, realTime, owner, std::move(fn)});
    if (owner) ++owned_[owner];
    return nextId_++;
}

bool DelayedCalls::Kill(uint64_t id) {
    auto it = std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.id == id; });
    if (it == calls_.end()) return false;
    Forget(it->owner);
    calls_.erase(it);
    return true;
}

void DelayedCalls::Forget(const void* owner) {
    if (!owner) return;
    auto it = owned_.find(owner);
    // The entry goes with the owner's last call, so the map holds only owners that have calls
    // waiting.
    if (it != owned_.end() && --it->second <= 0) owned_.erase(it);
}

int DelayedCalls::KillOwner(const void* owner) {
    if (!owner || owned_.empty()) return 0;
    auto entry = owned_.find(owner);
    if (entry == owned_.end()) return 0;
    owned_.erase(entry);
    auto n = std::erase_if(calls_, [&](const Call& c) { return c.owner == owner; });
    return static_cast<int>(n);
}

int DelayedCalls::Count(const void* owner) const {
    if (owner) {
        const auto it = owned_.find(owner);
        return it == owned_.end() ? 0 : it->second;
    }
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.owner == owner; }));
}

void DelayedCalls::Step() {
    // Absorbs rounding in summed frame times: a call due at 1.0 still runs when the clock reads
    // 0.99999995.
    constexpr double kEpsilon = 1e-7;
    const double game = Time::GameTimeAsDouble(), real = Time::RealTimeAsDouble();
    // Ids are gathered rather than pointers, because a callback may add or kill calls and so move
    // the list's elements. A call added during the pass waits for the next Step, even with no
    // delay.
    std::vector<std::pair<double, uint64_t>> due;
    for (auto& c : calls_)
        if (c.due <= (c.realTime ? real : game) + kEpsilon) due.emplace_back(c.due, c.id);
    std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (const auto& entry : due) {
        const uint64_t id = entry.second;
        // Looked up again: a call run before it in this pass may have killed it.
        auto it = std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.id == id; });
        if (it == calls_.end()) continue;
        // Taken out of the list before it runs, so the callback can change the list freely and a
        // throw cannot make it run again.
        auto fn = std::move(it->fn);
        Forget(it->owner);
        calls_.erase(it);
        if (!fn) continue;
        try {
            fn();
        } catch (const std::exception& e) {
            LogError(std::string("Delayed call failed: ") + e.what());
        } catch (...) {
            LogError("Delayed call failed");
        }
    }
}

}  // namespace engine
