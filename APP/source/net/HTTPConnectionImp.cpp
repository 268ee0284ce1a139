#include "net/HTTPConnectionImp.h"

#include "net/HTTPRequest.h"
#include "net/HTTPRequestTask.h"
#include "shell/asynctask.h"

#include <atomic>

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
    ReleaseAll();
}

bool HTTPConnectionImp::Send(HTTPRequest* request)
{
    if (!HTTPConnection::Send(request))
        return false;
    TaskScheduler* scheduler = m_scheduler ? m_scheduler : GetGlobalTaskScheduler();
    auto* task = new HTTPRequestTask(*this, request);
    if (scheduler && scheduler->Schedule(task))
        return true;
    // Nothing will ever complete it: it leaves the queue, and its creator still owns it.
    task->Release();
    Withdraw(request);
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
