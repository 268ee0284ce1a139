/*
 * Turns a queued request into a transfer task on one of several schedulers, and waits for those
 * tasks before the connection goes. Send queues the request first, then picks a lane, takes a
 * place at the order gate and schedules the task; a refusal undoes the queuing. Lanes are atomic
 * pointers that may be null, and LaneFor then falls back to another scheduler.
 */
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
    // The shared pointer is cleared only if it still names this connection, so destroying an older
    // one leaves a newer one shared. A failed exchange overwrites `self`, hence the copy.
    HTTPConnectionImp* self = this;
    g_shared.compare_exchange_strong(self, nullptr);
    // A transfer still running writes its reply and progress through this connection.
    WaitForTransfers();
    ReleaseAll();
}

bool HTTPConnectionImp::Send(HTTPRequest* request)
{
    if (!HTTPConnection::Send(request))
        return false;
    TaskScheduler* scheduler = LaneFor(*request);
    const bool confirmed = request->trading && request->confirmed;
    OrderGatePlace place;
    // The place is taken before scheduling, so a reading sent next already finds this order's
    // opening as the latest. An order waits for none and a reading opens none, hence the 0 in
    // each.
    if (confirmed) {
        place = { m_orderGate, m_orderGate->Open(), 0 };
    } else if (request->trading) {
        place = { m_orderGate, 0, m_orderGate->LastOpened() };
    }
    auto* task = new HTTPRequestTask(*this, request, m_transfers, std::move(place));
    if (scheduler && scheduler->Schedule(task))
        return true;
    // Nothing will ever complete it: it leaves the queue, and its creator still owns it.
    task->Release();
    Withdraw(request);
    return false;
}

void HTTPConnectionImp::WaitForTransfers(std::chrono::milliseconds wait)
{
    AbandonAll();
    m_transfers->WaitForAll(wait);
}

void HTTPConnectionImp::SetQuickLane(TaskScheduler* lane, std::vector<std::string> pathMarks)
{
    {
        std::lock_guard lock(m_quickLaneMutex);
        m_quickLaneMarks = std::move(pathMarks);
    }
    // Stored after the marks, so a sender that sees the new lane finds its marks in place.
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

TaskScheduler* HTTPConnectionImp::LaneFor(const HTTPRequest& request) const
{
    if (request.trading) {
        // Without an order lane a confirmed request falls to the trading lane, then to the main
        // scheduler; a trading request never takes the quick lane.
        if (TaskScheduler* lane = request.confirmed ? m_orderLane.load() : nullptr)
            return lane;
        if (TaskScheduler* lane = m_tradingLane.load())
            return lane;
    } else if (TaskScheduler* lane = m_quickLane.load(); lane && TakesQuickLane(request.url)) {
        return lane;
    }
    return m_scheduler ? m_scheduler : GetGlobalTaskScheduler();
}

void HTTPConnectionImp::SetTradingLane(TaskScheduler* lane)
{
    m_tradingLane.store(lane);
}

void HTTPConnectionImp::SetOrderLane(TaskScheduler* lane)
{
    m_orderLane.store(lane);
}

HTTPConnectionImp* CreateHTTPConnection()
{
    auto* connection = new HTTPConnectionImp;
    // Replaces the shared pointer without deleting the connection it named before.
    g_shared.store(connection);
    return connection;
}

HTTPConnection* GetSharedHTTPConnection()
{
    return g_shared.load();
}
