#pragma once
#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace platform {

// Work handed from any thread to the main loop: Post from anywhere, DispatchCompleted once per frame
// on the main loop runs what was posted before the call, in order.
class MainThreadQueue {
  public:
    using Task = std::function<void()>;

    void Post(Task task);
    // Runs the tasks posted so far; tasks posted while running wait for the next call. Returns how many ran.
    int DispatchCompleted();
    size_t Pending() const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::deque<Task> tasks_;
    // The tasks' count, written under the lock: a frame with nothing posted takes no lock.
    std::atomic<size_t> posted_{0};
};

}  // namespace platform
