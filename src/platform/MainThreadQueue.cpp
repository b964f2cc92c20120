#include "platform/MainThreadQueue.h"

namespace platform {

void MainThreadQueue::Post(Task task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    posted_.store(tasks_.size(), std::memory_order_release);
}

int MainThreadQueue::DispatchCompleted() {
    // A task posted after this look runs on the next call, as one posted after the call would.
    if (posted_.load(std::memory_order_acquire) == 0) return 0;
    std::unique_lock lock(mutex_);
    if (tasks_.empty()) return 0;  // no deque made (an empty one allocates)
    std::deque<Task> ready;
    ready.swap(tasks_);
    posted_.store(0, std::memory_order_release);
    lock.unlock();
    int ran = 0;
    for (auto& task : ready) {
        if (task) task();
        ++ran;
    }
    return ran;
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(mutex_);
    tasks_.clear();
    posted_.store(0, std::memory_order_release);
}

}  // namespace platform
