/*
 * Jobs pass through one mutex-guarded queue: submit appends and wakes a worker, and each worker
 * loops in run, taking the oldest job and executing it outside the lock. Shutdown sets a flag that
 * refuses new jobs, while workers leave only once the queue is empty.
 */
#include "server/core/worker_pool.h"

#include "server/core/logger.h"

#include <exception>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace quorvy::server {

namespace {

// On Linux a nice value is per thread; elsewhere the hint is ignored.
void lowerThisThreadsPriority(int niceness)
{
#if defined(__linux__)
    if (niceness <= 0) return;
    // The kernel's thread id confines the change to the calling worker; the process id would
    // address the main thread.
    const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
    if (::setpriority(PRIO_PROCESS, tid, niceness) != 0) logWarn("Could not lower the priority of a worker thread");
#else
    (void)niceness;
#endif
}

}  // namespace

WorkerPool::WorkerPool(int threads, std::size_t maxQueued, int niceness) : maxQueued_(maxQueued)
{
    for (int i = 0; i < (threads < 1 ? 1 : threads); ++i) {
        threads_.emplace_back([this, niceness] {
            lowerThisThreadsPriority(niceness);
            run();
        });
    }
}

WorkerPool::~WorkerPool()
{
    shutdown();
}

bool WorkerPool::submit(std::function<void()> job, bool evenWhenFull)
{
    {
        std::lock_guard lock(mutex_);
        // Only waiting jobs count towards the bound, not running ones: with maxQueued_ 2 and two
        // waiting, a third is refused.
        if (stopping_ || (jobs_.size() >= maxQueued_ && !evenWhenFull)) return false;
        jobs_.push_back(std::move(job));
    }
    ready_.notify_one();
    return true;
}

void WorkerPool::shutdown()
{
    {
        std::lock_guard lock(mutex_);
        if (stopping_ && threads_.empty()) return;
        stopping_ = true;
    }
    ready_.notify_all();
    // Joined without holding mutex_, which the workers need to drain the queue.
    for (auto& t : threads_) {
        if (t.joinable()) t.join();
    }
    threads_.clear();
}

void WorkerPool::waitIdle()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return jobs_.empty() && running_ == 0; });
}

void WorkerPool::run()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping and drained
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Raised under the same lock as the pop, so waitIdle can't see an empty queue while
            // this job is uncounted.
            ++running_;
        }
        // An exception escaping a thread's function would terminate the whole process.
        try {
            job();
        } catch (const std::exception& e) {
            logError(std::string("Background job failed: ") + e.what());
        } catch (...) {
            logError("Background job failed with an unknown error");
        }
        {
            std::lock_guard lock(mutex_);
            --running_;
        }
        idle_.notify_all();
    }
}

}  // namespace quorvy::server
