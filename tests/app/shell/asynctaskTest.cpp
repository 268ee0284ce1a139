#include "shell/asynctask.h"

#include "Plinth/base/PlatformTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Polls until the condition holds; generous, so a loaded machine does not fail the test.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = 10s)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// A gate that a task's run waits at until the test opens it.
class Gate {
public:
    void Open()
    {
        {
            std::lock_guard guard(m_mutex);
            m_open = true;
        }
        m_changed.notify_all();
    }
    // Open, and no worker left inside: a test's gate outlives every run it held.
    ~Gate()
    {
        Open();
        while (Inside() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Pass()
    {
        m_arrived = true;
        std::unique_lock guard(m_mutex);
        ++m_inside;
        // Looked at again now and then as well as woken, so that no wake-up lost holds a worker.
        while (!m_open)
            m_changed.wait_for(guard, std::chrono::milliseconds(10));
        --m_inside;
    }
    bool Arrived() const { return m_arrived; }
    int Inside() const
    {
        std::lock_guard guard(m_mutex);
        return m_inside;
    }

private:
    mutable std::mutex m_mutex;
    int m_inside { 0 };
    std::condition_variable m_changed;
    bool m_open { false };
    std::atomic<bool> m_arrived { false };
};

// Records its runs (the millisecond clock at each start) and its end.
class ProbeTask : public AsyncTask {
public:
    explicit ProbeTask(bool again = false, Gate* gate = nullptr, std::atomic<bool>* destroyed = nullptr)
        : m_again(again), m_gate(gate), m_destroyed(destroyed) { }
    ~ProbeTask() override
    {
        if (m_destroyed)
            *m_destroyed = true;
    }

    bool Run() override
    {
        {
            std::lock_guard guard(m_mutex);
            m_starts.push_back(TimeGetTime());
            m_threads.push_back(std::this_thread::get_id());
        }
        if (m_gate)
            m_gate->Pass();
        return m_again;
    }

    size_t Runs() const
    {
        std::lock_guard guard(m_mutex);
        return m_starts.size();
    }
    std::vector<uint32_t> Starts() const
    {
        std::lock_guard guard(m_mutex);
        return m_starts;
    }
    std::thread::id RunThread() const
    {
        std::lock_guard guard(m_mutex);
        return m_threads.empty() ? std::thread::id() : m_threads.front();
    }

private:
    bool m_again;
    Gate* m_gate;
    std::atomic<bool>* m_destroyed;
    mutable std::mutex m_mutex;
    std::vector<uint32_t> m_starts;
    std::vector<std::thread::id> m_threads;
};

using Probe = RefPtr<ProbeTask>;

Probe MakeProbe(bool again = false, Gate* gate = nullptr)
{
    return Probe::Adopt(new ProbeTask(again, gate));
}

class AsyncTaskTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        scheduler.Stop();
        SetMillisecondSource(nullptr);
    }

    TaskScheduler scheduler;
};

TEST_F(AsyncTaskTest, ADueTaskRunsOnceOnAWorkerAndCanRunAgain)
{
    ASSERT_TRUE(scheduler.Start(1));
    auto task = MakeProbe();
    ASSERT_TRUE(task->Start(&scheduler));
    ASSERT_TRUE(WaitUntil([&] { return task->GetState() == AsyncTask::kFinished; }));
    EXPECT_EQ(task->Runs(), 1u);
    EXPECT_NE(task->RunThread(), std::this_thread::get_id());

    // Finished and let go by the scheduler, the task can be started again.
    ASSERT_TRUE(task->Start(&scheduler));
    ASSERT_TRUE(WaitUntil([&] { return task->Runs() == 2 && task->GetState() == AsyncTask::kFinished; }));
}

TEST_F(AsyncTaskTest, DelaysCountOnTheMillisecondClock)
{
    SetManualMilliseconds(1000);
    ASSERT_TRUE(scheduler.Start(1));
    auto later = MakeProbe();
    auto sooner = MakeProbe();
    later->SetDelay(0.5f);
    sooner->SetDelay(0.2f);
    ASSERT_TRUE(scheduler.Schedule(later.Get()));
    ASSERT_TRUE(scheduler.Schedule(sooner.Get()));
    // The timer thread counts a task's delay from its first pass over it.
    ASSERT_TRUE(WaitUntil([&] {
        return later->GetState() == AsyncTask::kQueued && sooner->GetState() == AsyncTask::kQueued;
    }));

    AdvanceManualMilliseconds(250);
    ASSERT_TRUE(WaitUntil([&] { return sooner->Runs() == 1; }));
    EXPECT_EQ(sooner->Starts()[0], 1250u);
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(later->Runs(), 0u) << "due only 500 ms after it was scheduled";

    AdvanceManualMilliseconds(250);
    ASSERT_TRUE(WaitUntil([&] { return later->Runs() == 1; }));
    EXPECT_GE(later->Starts()[0], 1500u);
}

TEST_F(AsyncTaskTest, RepeatsFromStartToStartUntilCancelled)
{
    SetManualMilliseconds(5000);
    ASSERT_TRUE(scheduler.Start(1));
    std::atomic<bool> destroyed { false };
    auto* task = new ProbeTask(true, nullptr, &destroyed);
    task->SetRunCount(0);
    task->SetDelay(0.1f);
    task->SetAutoRelease(true);
    ASSERT_TRUE(scheduler.Schedule(task));
    {
        Probe watch(task); // our own reference, to look at it while it repeats
        for (size_t run = 1; run <= 3; ++run) {
            ASSERT_TRUE(WaitUntil([&] { return watch->GetState() == AsyncTask::kQueued; }));
            AdvanceManualMilliseconds(100);
            ASSERT_TRUE(WaitUntil([&] { return watch->Runs() == run; })) << run;
        }
        EXPECT_EQ(watch->Starts(), (std::vector<uint32_t> { 5100, 5200, 5300 }));
        watch->Cancel();
    }
    // The timer thread drops the cancelled task, and with it the creator's reference.
    ASSERT_TRUE(WaitUntil([&] { return destroyed.load(); }));
}

TEST_F(AsyncTaskTest, ARunCountLimitsTheRuns)
{
    ASSERT_TRUE(scheduler.Start(1));
    auto task = MakeProbe(true);
    task->SetRunCount(3);
    ASSERT_TRUE(scheduler.Schedule(task.Get()));
    ASSERT_TRUE(WaitUntil([&] { return task->Runs() == 3 && task->GetState() == AsyncTask::kRunAgain; }));
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(task->Runs(), 3u);
    EXPECT_TRUE(scheduler.Schedule(task.Get())) << "the scheduler let the task go";
}

TEST_F(AsyncTaskTest, CancelledTasksDoNotRun)
{
    SetManualMilliseconds(1);
    ASSERT_TRUE(scheduler.Start(1));

    // Waiting in the timed list: dropped on the timer's next pass.
    std::atomic<bool> destroyed { false };
    auto* waiting = new ProbeTask(false, nullptr, &destroyed);
    waiting->SetDelay(10);
    waiting->SetAutoRelease(true);
    ASSERT_TRUE(scheduler.Schedule(waiting));
    waiting->Cancel();
    ASSERT_TRUE(WaitUntil([&] { return destroyed.load(); }));

    // Waiting in the ready list behind a busy worker.
    Gate gate;
    auto busy = MakeProbe(false, &gate);
    auto queued = MakeProbe();
    auto after = MakeProbe();
    ASSERT_TRUE(scheduler.Schedule(busy.Get()));
    ASSERT_TRUE(WaitUntil([&] { return gate.Arrived(); }));
    ASSERT_TRUE(scheduler.Schedule(queued.Get()));
    ASSERT_TRUE(scheduler.Schedule(after.Get()));
    queued->Cancel();
    gate.Open();
    ASSERT_TRUE(WaitUntil([&] { return after->GetState() == AsyncTask::kFinished; }));
    EXPECT_EQ(queued->Runs(), 0u);
    EXPECT_EQ(queued->GetState(), AsyncTask::kCancelled);
    EXPECT_TRUE(queued->Start(&scheduler)) << "a cancelled task may be started again";
}

TEST_F(AsyncTaskTest, CancelAndStartNeverWaitForARunningTask)
{
    ASSERT_TRUE(scheduler.Start(1));
    Gate gate;
    auto task = MakeProbe(true, &gate);
    task->SetRunCount(0);
    ASSERT_TRUE(scheduler.Schedule(task.Get()));
    ASSERT_TRUE(WaitUntil([&] { return gate.Arrived(); }));
    EXPECT_EQ(task->GetState(), AsyncTask::kRunning);

    auto other = std::async(std::launch::async, [&] {
        const bool started = task->Start(&scheduler);
        task->Cancel();
        return started;
    });
    const bool returned = other.wait_for(10s) == std::future_status::ready;
    gate.Open(); // lets the run end either way, so a failure cannot hang the test
    ASSERT_TRUE(returned) << "Cancel or Start waited for the run";
    EXPECT_FALSE(other.get()) << "a running task cannot be started";

    // Cancelled during its run, the task ends instead of running again.
    ASSERT_TRUE(WaitUntil([&] { return task->GetState() == AsyncTask::kFinished; }));
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(task->Runs(), 1u);
}

TEST_F(AsyncTaskTest, SchedulingRules)
{
    auto task = MakeProbe();
    EXPECT_FALSE(scheduler.Schedule(task.Get())) << "not running";
    EXPECT_FALSE(task->Start(nullptr));

    SetManualMilliseconds(1);
    ASSERT_TRUE(scheduler.Start(0));
    EXPECT_EQ(scheduler.GetWorkerCount(), 1);
    ASSERT_TRUE(scheduler.Start(4));
    EXPECT_EQ(scheduler.GetWorkerCount(), 1) << "a second start changes nothing";

    task->SetDelay(5);
    EXPECT_TRUE(scheduler.Schedule(task.Get()));
    EXPECT_FALSE(scheduler.Schedule(task.Get())) << "already queued";
    EXPECT_FALSE(task->Start(&scheduler));
}

TEST_F(AsyncTaskTest, StopCancelsWaitingTasks)
{
    SetManualMilliseconds(1);
    ASSERT_TRUE(scheduler.Start(2));
    EXPECT_EQ(scheduler.GetWorkerCount(), 2);
    auto kept = MakeProbe();
    kept->SetDelay(30);
    std::atomic<bool> destroyed { false };
    auto* handedOver = new ProbeTask(false, nullptr, &destroyed);
    handedOver->SetDelay(30);
    handedOver->SetAutoRelease(true);
    ASSERT_TRUE(scheduler.Schedule(kept.Get()));
    ASSERT_TRUE(scheduler.Schedule(handedOver));

    scheduler.Stop();
    EXPECT_FALSE(scheduler.IsRunning());
    EXPECT_EQ(kept->GetState(), AsyncTask::kCancelled);
    EXPECT_EQ(kept->Runs(), 0u);
    EXPECT_TRUE(destroyed) << "a handed-over task is let go";
    EXPECT_FALSE(scheduler.Schedule(kept.Get()));

    // The scheduler starts again afresh.
    ASSERT_TRUE(scheduler.Start(1));
    kept->SetDelay(0);
    ASSERT_TRUE(kept->Start(&scheduler));
    ASSERT_TRUE(WaitUntil([&] { return kept->GetState() == AsyncTask::kFinished; }));
}

TEST(AsyncTaskWakeTest, TasksQueuedTogetherReachEveryIdleWorker)
{
    // Every worker is idle when the tasks arrive at once; each worker must take one of its own even
    // though none of the runs returns while the test looks, and the tasks beyond the workers run as
    // soon as runs end.
    const struct {
        int workers;
        int tasks;
    } cases[] = { { 2, 2 }, { 3, 3 }, { 4, 2 }, { 3, 6 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.workers) + " workers, " + std::to_string(c.tasks) + " tasks");
        Gate gate;
        TaskScheduler scheduler;
        ASSERT_TRUE(scheduler.Start(c.workers));
        std::this_thread::sleep_for(200ms); // the workers are waiting for work
        std::vector<Probe> probes;
        for (int i = 0; i < c.tasks; ++i)
            probes.push_back(MakeProbe(false, &gate));
        for (const Probe& probe : probes)
            ASSERT_TRUE(probe->Start(&scheduler));
        const int taken = std::min(c.workers, c.tasks);
        EXPECT_TRUE(WaitUntil([&] { return gate.Inside() == taken; }, 5s)) << gate.Inside() << " of " << taken << " taken";
        gate.Open();
        for (const Probe& probe : probes)
            ASSERT_TRUE(WaitUntil([&] { return probe->GetState() == AsyncTask::kFinished; }));
    }
}

TEST(AsyncTaskStopTest, AWorkerStuckInARunOutlivesItsScheduler)
{
    Gate gate;
    std::atomic<bool> destroyed { false };
    {
        TaskScheduler scheduler;
        ASSERT_TRUE(scheduler.Start(1));
        auto* task = new ProbeTask(true, &gate, &destroyed);
        task->SetAutoRelease(true);
        task->SetRunCount(0);
        ASSERT_TRUE(scheduler.Schedule(task));
        ASSERT_TRUE(WaitUntil([&] { return gate.Arrived(); }));

        const auto before = std::chrono::steady_clock::now();
        scheduler.Stop(50);
        EXPECT_LT(std::chrono::steady_clock::now() - before, 5s) << "Stop gave up on the stuck worker";
    }
    // The scheduler is gone; the run ends now and the worker winds down on its own.
    gate.Open();
    ASSERT_TRUE(WaitUntil([&] { return destroyed.load(); }));
    std::this_thread::sleep_for(50ms); // let the worker thread leave before the test ends
}

TEST(AsyncTaskStopTest, StopGivesAllItsStuckWorkersOneWait)
{
    // Three workers stuck in their runs: the stop waits for them together, not for each in turn.
    Gate gate;
    TaskScheduler scheduler;
    ASSERT_TRUE(scheduler.Start(3));
    std::vector<Probe> probes;
    for (int i = 0; i < 3; ++i) {
        probes.push_back(MakeProbe(false, &gate));
        ASSERT_TRUE(probes.back()->Start(&scheduler));
    }
    ASSERT_TRUE(WaitUntil([&] {
        for (const Probe& probe : probes) {
            if (probe->Runs() == 0)
                return false;
        }
        return true;
    }));

    const auto before = std::chrono::steady_clock::now();
    scheduler.Stop(1000);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s) << "one wait for each worker";
    gate.Open();
    for (const Probe& probe : probes)
        ASSERT_TRUE(WaitUntil([&] { return probe->GetState() == AsyncTask::kFinished; }));
    std::this_thread::sleep_for(50ms); // let the worker threads leave before the test ends
}

TEST(AsyncTaskGlobalTest, TheProgramSchedulerIsSetAndCleared)
{
    EXPECT_EQ(GetGlobalTaskScheduler(), nullptr);
    TaskScheduler scheduler;
    SetGlobalTaskScheduler(&scheduler);
    EXPECT_EQ(GetGlobalTaskScheduler(), &scheduler);
    SetGlobalTaskScheduler(nullptr);
}

} // namespace
