#pragma once
// Threads for request work (database access, password hashing, outgoing
// HTTP to Google), so that the network threads never block. The queue is
// bounded: when it is full the caller answers "busy" instead of piling up.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quorvy::server {

/// A fixed set of threads working through a bounded queue.
class WorkerPool {
public:
    /// niceness > 0 runs the threads at a lower scheduling priority (Linux), so that slow,
    /// CPU-bound jobs such as password hashing yield the processor to the network threads.
    WorkerPool(int threads, std::size_t maxQueued, int niceness = 0);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    /// Queues a job; false (and the job is dropped) when the queue is full or the pool stopped.
    /// evenWhenFull queues past the bound: for the few jobs that must run (a socket's close notice).
    bool submit(std::function<void()> job, bool evenWhenFull = false);
    /// Waits until the queue is empty and no job is running (tests and shutdown checks).
    void waitIdle();
    /// Finishes every queued job, then joins the threads. Later submits fail.
    void shutdown();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable idle_;
    std::size_t running_ = 0;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t maxQueued_;
    bool stopping_ = false;
};

}  // namespace quorvy::server
