#include "HTTPConnectionImp.h"

#include "HTTPRequest.h"
#include "HTTPRequestTask.h"
#include "asynctask.h"

HTTPConnectionImp::HTTPConnectionImp(TaskScheduler* scheduler)
    : m_scheduler(scheduler)
{
}

HTTPConnectionImp::~HTTPConnectionImp()
{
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
    return new HTTPConnectionImp;
}
