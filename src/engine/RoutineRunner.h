#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class Component;

// The running routines of one engine, in start order. Start runs a routine at once up to its first
// wait; Step (once a frame, and once more at the end of the frame for end-of-frame waits) resumes
// those whose wait is over. Stopping destroys the routine's frame (deferred while it is running).
class RoutineRunner {
  public:
    RoutineRunner() = default;
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // The routine's id, or 0 when it ended before its first wait (or is invalid).
    uint64_t Start(Component* owner, std::string name, Routine routine);
    void Stop(uint64_t id);
    // Every routine of that name on that owner; returns how many were running.
    int Stop(const Component* owner, std::string_view name);
    void StopOwner(const Component* owner);
    void StopAll();
    bool IsRunning(uint64_t id) const;
    bool IsRunning(const Component* owner, std::string_view name) const;
    int Count() const;
    // A routine is running right now (this call comes from inside one).
    bool Busy() const { return depth_ > 0; }

    void Step(bool endOfFrame);

  private:
    struct Entry {
        uint64_t id;
        const Component* owner;
        std::string name;
        Routine routine;
        bool stopped = false;
        bool executing = false;
    };
    Entry* Find(uint64_t id) const;
    void Resume(Entry& e);
    void Compact();
    static bool Ready(const Routine::promise_type& p, bool endOfFrame);

    std::vector<std::unique_ptr<Entry>> entries_;
    // Ended entries, kept (emptied) for the next starts, and the list Compact gathers the ended in.
    std::vector<std::unique_ptr<Entry>> spare_;
    std::vector<std::unique_ptr<Entry>> dead_;
    uint64_t nextId_ = 1;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
