#include "shell/asynctask.h"

#include "Plinth/base/PlatformThread.h"
#include "Plinth/base/PlatformTime.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <limits>
#include <system_error>

namespace {

constexpr const char* kSourceFile = "APP/source/shell/asynctask";

// Takes a CS_Lock with this file's location in lock traces.
class ScopedLock {
public:
    ScopedLock(CS_Lock& lock, int line) : m_lock(lock), m_locked(lock.LockAt(kSourceFile, line)) { }
    ~ScopedLock()
    {
        if (m_locked)
            m_lock.Unlock();
    }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    CS_Lock& m_lock;
    bool m_locked;
};

// An auto-reset event: one Set releases one waiter, or the next one to wait.
class AutoResetEvent {
public:
    void Set()
    {
        {
            std::lock_guard guard(m_mutex);
            m_signalled = true;
        }
        m_changed.notify_one();
    }

    // Waits for a Set, at most `timeoutMs` (negative: without limit).
    void Wait(int64_t timeoutMs)
    {
        std::unique_lock guard(m_mutex);
        if (timeoutMs < 0)
            m_changed.wait(guard, [this] { return m_signalled; });
        else
            m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), [this] { return m_signalled; });
        m_signalled = false;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_signalled { false };
};

std::atomic<TaskScheduler*> g_scheduler { nullptr };

void SeedRandom()
{
    std::srand(CurrentThreadId() + TimeGetTime());
}

} // namespace

// The scheduler's lists, locks, events and flags. The threads share it with the TaskScheduler
// and with the tasks it holds, so a thread that outlives Stop still finds it.
struct TaskSchedulerCore : std::enable_shared_from_this<TaskSchedulerCore> {
    explicit TaskSchedulerCore(int threadCount) : m_ended(threadCount, false) { }

    bool Schedule(AsyncTask* task);
    void TimerThread(int index);
    void WorkerThread(int index);
    void RunTask(RefPtr<AsyncTask>& task);
    void RequestStop();
    bool WaitForThread(int index, uint32_t waitMs);
    void CancelQueued();
    void MarkEnded(int index);

    std::vector<RefPtr<AsyncTask>> m_timed;  // ordered by due time
    std::deque<RefPtr<AsyncTask>> m_ready;   // in arrival order
    CS_Lock m_timedLock;
    CS_Lock m_readyLock;
    AutoResetEvent m_timerEvent;
    AutoResetEvent m_workerEvent;
    uint32_t m_lastTick { 0 };
    std::atomic<bool> m_running { false };
    std::atomic<bool> m_stopRequested { false };
    int m_workerCount { 0 };

    std::mutex m_endLock;
    std::condition_variable m_endChanged;
    std::vector<bool> m_ended; // per thread: the timer first, then the workers
};

AsyncTask::AsyncTask() = default;

AsyncTask::~AsyncTask()
{
    Cancel();
}

bool AsyncTask::IsDueBefore(const AsyncTask& other) const
{
    return m_remaining < other.m_remaining;
}

bool AsyncTask::Start(TaskScheduler* scheduler)
{
    ScopedLock guard(m_scheduleLock, __LINE__);
    const int state = m_state.load();
    if (scheduler == nullptr || state == kQueued || state == kRunning)
        return false;
    return scheduler->Schedule(this);
}

void AsyncTask::Cancel()
{
    ScopedLock guard(m_scheduleLock, __LINE__);
    if (!m_scheduler)
        return;
    m_state.store(kCancelled);
    m_scheduler->m_timerEvent.Set();
    m_scheduler->m_workerEvent.Set();
}

void AsyncTask::SetDelay(float seconds)
{
    ScopedLock guard(m_scheduleLock, __LINE__);
    m_delay = seconds;
}

void AsyncTask::SetRunCount(int count)
{
    ScopedLock guard(m_scheduleLock, __LINE__);
    m_runCount = count;
}

void AsyncTask::SetAutoRelease(bool on)
{
    ScopedLock guard(m_scheduleLock, __LINE__);
    m_autoRelease = on;
}

bool TaskSchedulerCore::Schedule(AsyncTask* task)
{
    if (task == nullptr)
        return false;
    ScopedLock taskGuard(task->m_scheduleLock, __LINE__);
    if (!m_running.load() || task->m_scheduler)
        return false;
    RefPtr<AsyncTask> entry(task);
    if (!entry)
        return false; // the task is being destroyed

    // Milliseconds, cut toward zero; kept within range for absurd delays.
    const double delayMs = std::clamp(double(task->m_delay) * 1000.0, -1e9, 1e9);
    int64_t remaining = static_cast<int64_t>(delayMs);
    const uint32_t started = task->m_startTime.load();
    if (started != 0) {
        // A repeated task's delay counts from its previous start.
        remaining = int64_t(started) + remaining - int64_t(TimeGetTime());
        remaining = int64_t(int32_t(uint32_t(remaining))); // the clock's wrap-around
    }
    task->m_scheduler = shared_from_this();

    if (remaining < 1) {
        task->m_state.store(AsyncTask::kQueued);
        task->m_startTime.store(TimeGetTime());
        {
            ScopedLock readyGuard(m_readyLock, __LINE__);
            m_ready.push_back(std::move(entry));
        }
        m_workerEvent.Set();
    } else {
        task->m_state.store(AsyncTask::kNew);
        {
            ScopedLock timedGuard(m_timedLock, __LINE__);
            task->m_remaining = static_cast<int32_t>(remaining);
            m_timed.push_back(std::move(entry));
            std::stable_sort(m_timed.begin(), m_timed.end(),
                             [](const RefPtr<AsyncTask>& a, const RefPtr<AsyncTask>& b) { return a->IsDueBefore(*b); });
        }
        m_timerEvent.Set();
    }
    return true;
}

void TaskSchedulerCore::TimerThread(int index)
{
    SeedRandom();
    while (!m_stopRequested.load()) {
        std::vector<RefPtr<AsyncTask>> cancelled;
        int64_t wait = -1;
        {
            ScopedLock timedGuard(m_timedLock, __LINE__);
            const uint32_t now = TimeGetTime();
            const uint32_t elapsed = now - m_lastTick;
            m_lastTick = now;
            for (auto it = m_timed.begin(); it != m_timed.end();) {
                AsyncTask* task = it->Get();
                int state = AsyncTask::kNew;
                // A task added since the last pass starts counting now; the time before it was
                // added is not its own.
                const bool added = task->m_state.compare_exchange_strong(state, AsyncTask::kQueued);
                if (!added && state == AsyncTask::kCancelled) {
                    cancelled.push_back(std::move(*it));
                    it = m_timed.erase(it);
                    continue;
                }
                if (!added)
                    task->m_remaining = static_cast<int32_t>(
                        std::max<int64_t>(int64_t(task->m_remaining) - elapsed, std::numeric_limits<int32_t>::min()));
                if (task->m_remaining < 1) {
                    task->m_startTime.store(TimeGetTime());
                    {
                        ScopedLock readyGuard(m_readyLock, __LINE__);
                        m_ready.push_back(std::move(*it));
                    }
                    it = m_timed.erase(it);
                    m_workerEvent.Set();
                    continue;
                }
                wait = wait < 0 ? task->m_remaining : std::min<int64_t>(wait, task->m_remaining);
                ++it;
            }
        }
        // The task's lock comes before the list locks, so cancelled tasks are let go here.
        for (RefPtr<AsyncTask>& task : cancelled) {
            bool autoRelease;
            {
                ScopedLock taskGuard(task->m_scheduleLock, __LINE__);
                task->m_scheduler.reset();
                autoRelease = task->m_autoRelease;
            }
            if (autoRelease)
                task->Release();
        }
        cancelled.clear();
        m_timerEvent.Wait(wait);
    }
    MarkEnded(index);
}

void TaskSchedulerCore::WorkerThread(int index)
{
    SeedRandom();
    while (!m_stopRequested.load()) {
        RefPtr<AsyncTask> task;
        bool moreReady = false;
        {
            ScopedLock readyGuard(m_readyLock, __LINE__);
            if (!m_ready.empty()) {
                task = std::move(m_ready.front());
                m_ready.pop_front();
                moreReady = !m_ready.empty();
            }
        }
        // Sets that came while no worker had woken yet count as one: the worker that takes a task
        // wakes the next for the tasks behind it, so none of them waits for a later Set.
        if (moreReady)
            m_workerEvent.Set();
        if (!task) {
            m_workerEvent.Wait(-1);
            continue;
        }
        RunTask(task);
    }
    // Wake the next waiting worker, so that it sees the stop request too.
    m_workerEvent.Set();
    MarkEnded(index);
}

void TaskSchedulerCore::RunTask(RefPtr<AsyncTask>& task)
{
    ScopedLock taskGuard(task->m_scheduleLock, __LINE__);
    if (task->m_state.load() != AsyncTask::kCancelled) {
        task->m_state.store(AsyncTask::kRunning);
        bool again;
        {
            // Cancel and Start never wait for the run: they take only the scheduling lock,
            // which is not held meanwhile.
            task->m_scheduleLock.Unlock();
            {
                ScopedLock runGuard(task->m_lock, __LINE__);
                again = task->Run();
            }
            task->m_scheduleLock.LockAt(kSourceFile, __LINE__);
        }
        int running = AsyncTask::kRunning;
        const int finished = again ? AsyncTask::kRunAgain : AsyncTask::kFinished;
        if (!task->m_state.compare_exchange_strong(running, finished))
            task->m_state.store(AsyncTask::kFinished); // cancelled during its run
    }

    const int count = task->m_runCount;
    task->m_runCount = count - 1;
    bool done = task->m_state.load() != AsyncTask::kRunAgain || count == 1;
    task->m_scheduler.reset();
    if (!done) {
        // A scheduler stopped meanwhile refuses the task, which then ends here.
        done = !Schedule(task.Get());
        if (task->m_runCount < 0)
            ++task->m_runCount;
    }
    if (done && task->m_autoRelease)
        task->Release(); // the creator's reference; ours keeps the task alive until we return
}

void TaskSchedulerCore::RequestStop()
{
    m_running.store(false);
    m_stopRequested.store(true);
    m_timerEvent.Set();
    m_workerEvent.Set();
}

void TaskSchedulerCore::MarkEnded(int index)
{
    {
        std::lock_guard guard(m_endLock);
        m_ended[index] = true;
    }
    m_endChanged.notify_all();
}

bool TaskSchedulerCore::WaitForThread(int index, uint32_t waitMs)
{
    std::unique_lock guard(m_endLock);
    return m_endChanged.wait_for(guard, std::chrono::milliseconds(waitMs), [&] { return bool(m_ended[index]); });
}

void TaskSchedulerCore::CancelQueued()
{
    std::vector<RefPtr<AsyncTask>> tasks;
    {
        ScopedLock timedGuard(m_timedLock, __LINE__);
        for (auto& entry : m_timed)
            tasks.push_back(std::move(entry));
        m_timed.clear();
    }
    {
        ScopedLock readyGuard(m_readyLock, __LINE__);
        for (auto& entry : m_ready)
            tasks.push_back(std::move(entry));
        m_ready.clear();
    }
    for (RefPtr<AsyncTask>& task : tasks) {
        bool autoRelease;
        {
            ScopedLock taskGuard(task->m_scheduleLock, __LINE__);
            task->m_state.store(AsyncTask::kCancelled);
            task->m_scheduler.reset();
            autoRelease = task->m_autoRelease;
        }
        // A task handed over to the scheduler has no other owner to let it go.
        if (autoRelease)
            task->Release();
    }
}

TaskScheduler::~TaskScheduler()
{
    Stop();
}

bool TaskScheduler::Start(int workers)
{
    std::lock_guard guard(m_lock);
    if (m_core)
        return true;
    workers = std::max(workers, 1);
    auto core = std::make_shared<TaskSchedulerCore>(workers + 1);
    core->m_workerCount = workers;
    core->m_running.store(true);
    core->m_lastTick = TimeGetTime();

    std::vector<std::thread> threads;
    try {
        for (int i = 1; i <= workers; ++i)
            threads.emplace_back([core, i] { core->WorkerThread(i); });
        m_timerThread = std::thread([core] { core->TimerThread(0); });
    } catch (const std::system_error&) {
        core->RequestStop();
        for (std::thread& thread : threads)
            thread.join();
        return false;
    }
    m_workerThreads = std::move(threads);
    m_core = std::move(core);
    return true;
}

void TaskScheduler::Stop(uint32_t waitMs)
{
    std::shared_ptr<TaskSchedulerCore> core;
    std::thread timer;
    std::vector<std::thread> workers;
    {
        std::lock_guard guard(m_lock);
        if (!m_core)
            return;
        core = std::move(m_core);
        timer = std::move(m_timerThread);
        workers = std::move(m_workerThreads);
    }
    core->RequestStop();

    // The threads end together: each is waited for up to the same moment.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    auto finish = [&](std::thread& thread, int index) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        const auto leftMs = static_cast<uint32_t>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
        // A thread still busy after the wait (a run that does not return, or Stop called from
        // a run) is left to end on its own; it holds the shared state.
        if (thread.get_id() != std::this_thread::get_id() && core->WaitForThread(index, leftMs))
            thread.join();
        else
            thread.detach();
    };
    finish(timer, 0);
    for (size_t i = 0; i < workers.size(); ++i)
        finish(workers[i], int(i) + 1);

    core->CancelQueued();
}

bool TaskScheduler::Schedule(AsyncTask* task)
{
    std::shared_ptr<TaskSchedulerCore> core;
    {
        std::lock_guard guard(m_lock);
        core = m_core;
    }
    return core && core->Schedule(task);
}

bool TaskScheduler::IsRunning() const
{
    std::lock_guard guard(m_lock);
    return m_core != nullptr;
}

int TaskScheduler::GetWorkerCount() const
{
    std::lock_guard guard(m_lock);
    return m_core ? m_core->m_workerCount : 0;
}

TaskScheduler* GetGlobalTaskScheduler()
{
    return g_scheduler.load();
}

void SetGlobalTaskScheduler(TaskScheduler* scheduler)
{
    g_scheduler.store(scheduler);
}
