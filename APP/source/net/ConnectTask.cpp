#include "net/ConnectTask.h"

ConnectTask::ConnectTask(std::function<void()> work)
    : m_work(std::move(work))
{
    SetDelay(0);
    SetRunCount(1);
    SetAutoRelease(true);
}

bool ConnectTask::Run()
{
    if (m_work)
        m_work();
    return false;
}

bool ConnectTask::Queue(TaskScheduler* scheduler, std::function<void()> work)
{
    if (!scheduler)
        return false;
    auto* task = new ConnectTask(std::move(work));
    if (scheduler->Schedule(task))
        return true;
    // Not queued: the creator's reference is still ours to give back.
    task->Release();
    return false;
}
