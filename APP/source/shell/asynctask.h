#pragma once

#include "Plinth/base/cslock.h"
#include "Plinth/base/RefCountable.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TaskScheduler;
struct TaskSchedulerCore;

// Work that must not block the UI thread: it runs on a worker thread of the TaskScheduler,
// after an optional delay, once or repeatedly, and can be cancelled. A task delivers its results
// by posting UI messages, since nobody waits for it.
class AsyncTask : public RefCountable {
public:
    enum State : int {
        kNew = 0,        // not queued yet, or just added to the timed list
        kQueued = 1,     // counting down, or waiting for a worker
        kRunning = 2,
        kFinished = 3,
        kCancelled = 4,
        kRunAgain = 5,   // Run asked for another run
    };

    AsyncTask();
    ~AsyncTask() override;

    // True when this task comes due sooner than the other one (both waiting).
    virtual bool IsDueBefore(const AsyncTask& other) const;
    // The work, on a worker thread, with GetLock() held. True asks for another run.
    virtual bool Run() = 0;
    // Queues the task; false when it is queued or running already, or the scheduler refuses.
    virtual bool Start(TaskScheduler* scheduler);
    // A waiting task will not run; a running one finishes its run and is not run again. Never
    // waits for a running task.
    virtual void Cancel();

    // Set before the task is queued.
    void SetDelay(float seconds);
    // Runs allowed while Run keeps returning true; 0 or less is without limit.
    void SetRunCount(int count);
    // The scheduler drops one reference (the creator's) when the task ends, so a creator can
    // hand the task over and forget it.
    void SetAutoRelease(bool on);

    int GetState() const { return m_state.load(); }
    // Held by the worker for the whole of Run; a task's own fields shared with other threads
    // can be guarded by it. Cancel and Start never take it.
    CS_Lock& GetLock() { return m_lock; }

private:
    friend struct TaskSchedulerCore;

    int m_runCount { 1 };
    float m_delay { 0 };
    bool m_autoRelease { false };
    std::atomic<int> m_state { kNew };
    // Milliseconds until due; the timer thread's, under the timed list's lock.
    int32_t m_remaining { 0 };
    // The moment the task last came due (TimeGetTime), 0 before that.
    std::atomic<uint32_t> m_startTime { 0 };
    CS_Lock m_lock;
    // Guards the scheduling fields and the scheduler; held only briefly, never during Run.
    CS_Lock m_scheduleLock;
    // The scheduler that holds or runs the task. Shared, so that a task still running after its
    // scheduler has been stopped and destroyed finds the scheduler's state alive.
    std::shared_ptr<TaskSchedulerCore> m_scheduler;
};

// One timer thread holds waiting tasks until they are due; worker threads run due tasks in
// arrival order. The program has one, started with one worker.
class TaskScheduler {
public:
    static constexpr uint32_t kStopWaitMs = 5000;

    TaskScheduler() = default;
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Starts the timer thread and max(1, workers) worker threads; true at once when running.
    bool Start(int workers);
    // Ends the threads, waiting at most `waitMs` for them all (one wait, not one for each), and
    // cancels every task still queued. A worker still inside a run after the wait is left to
    // finish it on its own; nothing it uses goes away under it.
    void Stop(uint32_t waitMs = kStopWaitMs);
    // Queues the task (after its delay); false when the scheduler is not running or the task
    // is already queued or running.
    bool Schedule(AsyncTask* task);

    bool IsRunning() const;
    int GetWorkerCount() const;

private:
    mutable std::mutex m_lock;
    std::shared_ptr<TaskSchedulerCore> m_core;
    std::thread m_timerThread;
    std::vector<std::thread> m_workerThreads;
};

// The program's scheduler, created and owned by the application's start-up; null before and
// after.
TaskScheduler* GetGlobalTaskScheduler();
void SetGlobalTaskScheduler(TaskScheduler* scheduler);
