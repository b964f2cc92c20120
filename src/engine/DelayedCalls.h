#pragma once
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace engine {

// Callbacks due after some seconds of scaled or real time, each tagged with an owner (any pointer: a
// component, an object, a manager) so that the owner can kill its own calls only. The frame loop runs
// the due calls once a frame, in the order they fall due (ties in the order added).
class DelayedCalls {
  public:
    uint64_t Add(double seconds, std::function<void()> fn, const void* owner = nullptr,
                 bool realTime = false);
    bool Kill(uint64_t id);
    int KillOwner(const void* owner);
    void Clear() {
        calls_.clear();
        owned_.clear();
    }
    int Count() const { return static_cast<int>(calls_.size()); }
    int Count(const void* owner) const;
    void Step();

  private:
    struct Call {
        uint64_t id;
        double due;
        bool realTime;
        const void* owner;
        std::function<void()> fn;
    };
    void Forget(const void* owner);

    std::vector<Call> calls_;
    // Calls waiting per owner (null owners left out), so an owner with none is passed over at once.
    std::unordered_map<const void*, int> owned_;
    uint64_t nextId_ = 1;
};

}  // namespace engine
