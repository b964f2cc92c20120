/*
 * Checks a queue that takes tasks from several threads and runs them only when the main loop
 * dispatches. Each DispatchCompleted call returns how many tasks it ran, which the tests use to
 * follow progress.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/MainThreadQueue.h"

TEST(MainThreadQueue, TasksFromOtherThreadsRunInOrderOnDispatch) {
    platform::MainThreadQueue queue;
    constexpr int kThreads = 4, kEach = 500;
    // One list for each posting thread, since order is promised within a thread and not between
    // them. The tasks run only on this thread, so the lists need no lock.
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) queue.Post([&seen, t, i] { seen[t].push_back(i); });
        });
    int ran = 0;
    // The main loop drains while the others post.
    while (ran < kThreads * kEach) ran += queue.DispatchCompleted();
    for (auto& th : threads) th.join();
    EXPECT_EQ(queue.DispatchCompleted(), 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEach));
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(seen[t][i], i);
    }
}

TEST(MainThreadQueue, TaskPostedWhileDispatchingWaitsForTheNextFrame) {
    platform::MainThreadQueue queue;
    int second = 0;
    // Also shows that a running task may call Post without a deadlock.
    queue.Post([&] { queue.Post([&] { ++second; }); });
    EXPECT_EQ(queue.DispatchCompleted(), 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(queue.Pending(), 1u);
    EXPECT_EQ(queue.DispatchCompleted(), 1);
    EXPECT_EQ(second, 1);
}

TEST(MainThreadQueue, ClearedTasksNeverRunAndLaterPostsStillDo) {
    platform::MainThreadQueue queue;
    int ran = 0;
    EXPECT_EQ(queue.DispatchCompleted(), 0);
    // The amounts differ so that the sum tells which tasks ran: 100 at the end means only the last
    // one.
    queue.Post([&] { ran += 1; });
    queue.Post([&] { ran += 10; });
    queue.Clear();
    EXPECT_EQ(queue.DispatchCompleted(), 0);
    EXPECT_EQ(ran, 0);
    queue.Post([&] { ran += 100; });
    EXPECT_EQ(queue.Pending(), 1u);
    EXPECT_EQ(queue.DispatchCompleted(), 1);
    EXPECT_EQ(ran, 100);
    EXPECT_EQ(queue.DispatchCompleted(), 0);
}
