#include "net/HTTPConnectionImp.h"

#include "net/HTTPRequest.h"
#include "net/HTTPRequestTask.h"
#include "shell/asynctask.h"

#include <atomic>
#include <chrono>

namespace {

std::atomic<HTTPConnectionImp*> g_shared { nullptr };

} // namespace

HTTPConnectionImp::HTTPConnectionImp(TaskScheduler* scheduler)
    : m_scheduler(scheduler)
{
}

HTTPConnectionImp::~HTTPConnectionImp()
{
    HTTPConnectionImp* self = this;
    g_shared.compare_exchange_strong(self, nullptr);
    // A transfer still running on the worker writes its reply and progress through this
    // connection: it is stopped without a callback, and the connection outlives it (for a while:
    // a scheduler that never runs nor frees a task must not hold up the program's exit).
    AbandonAll();
    {
        std::unique_lock lock(m_tasks->mutex);
        m_tasks->ended.wait_for(lock, std::chrono::seconds(5), [this] { return m_tasks->running == 0; });
    }
    ReleaseAll();
}

bool HTTPConnectionImp::Send(HTTPRequest* request)
{
    if (!HTTPConnection::Send(request))
        return false;
    TaskScheduler* scheduler = m_quickLane.load();
    if (scheduler && !TakesQuickLane(request->url))
        scheduler = nullptr;
    if (!scheduler)
        scheduler = m_scheduler ? m_scheduler : GetGlobalTaskScheduler();
    {
        std::lock_guard lock(m_tasks->mutex);
        ++m_tasks->running;
    }
    auto* task = new HTTPRequestTask(*this, request, [tasks = m_tasks] {
        std::lock_guard lock(tasks->mutex);
        --tasks->running;
        tasks->ended.notify_all();
    });
    if (scheduler && scheduler->Schedule(task))
        return true;
    // Nothing will ever complete it: it leaves the queue, and its creator still owns it.
    task->Release();
    Withdraw(request);
    return false;
}

void HTTPConnectionImp::SetQuickLane(TaskScheduler* lane, std::vector<std::string> pathMarks)
{
    {
        std::lock_guard lock(m_quickLaneMutex);
        m_quickLaneMarks = std::move(pathMarks);
    }
    m_quickLane.store(lane);
}

bool HTTPConnectionImp::TakesQuickLane(const std::string& url) const
{
    std::lock_guard lock(m_quickLaneMutex);
    for (const std::string& mark : m_quickLaneMarks) {
        if (!mark.empty() && url.find(mark) != std::string::npos)
            return true;
    }
    return false;
}

HTTPConnectionImp* CreateHTTPConnection()
{
    auto* connection = new HTTPConnectionImp;
    g_shared.store(connection);
    return connection;
}

HTTPConnection* GetSharedHTTPConnection()
{
    return g_shared.load();
}
