#include "platform/MainThreadQueue.h"

namespace platform {

void MainThreadQueue::Post(Task task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

int MainThreadQueue::DispatchCompleted() {
    std::unique_lock lock(mutex_);
    if (tasks_.empty()) return 0;  // most frames: no deque made (an empty one allocates)
    std::deque<Task> ready;
    ready.swap(tasks_);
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
}

}  // namespace platform
