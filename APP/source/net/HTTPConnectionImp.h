#pragma once
// The connection the program creates: a queued request is handed to the task scheduler, whose worker
// performs the transfer over libcurl (HTTPRequestTask) and completes it through this connection.
// A request whose URL holds one of the quick lane's path marks goes to the quick lane's scheduler
// when one is set, so a slow transfer on the main worker does not hold it up. The trading service's
// requests (HTTPRequest::trading) take two lanes of their own, which run nothing else, so no
// market-data or list request, held, slow or silent, delays them: a request the trader confirmed
// (HTTPRequest::confirmed: a new order, a change, a cancel) the order lane, every other (the
// account's readings and the trade-state token) the trading lane. An order never waits for a
// reading; a reading handed over after an order waits, on its own lane, until that order's transfer
// has ended (OrderGate), so that it sees the order. Each lane runs its transfers in order, and a
// kind of request (a path) always takes the same lane, so replies of one kind arrive in the order
// they were asked for.

#include "net/HTTPConnection.h"
#include "net/HTTPRequestTask.h"
#include "net/OrderGate.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class TaskScheduler;

class HTTPConnectionImp : public HTTPConnection {
public:
    // Transfers run on the given scheduler, or on the program's one when none is given.
    explicit HTTPConnectionImp(TaskScheduler* scheduler = nullptr);
    ~HTTPConnectionImp() override;

    // Queues the request and schedules its transfer. False when it is queued already or the
    // scheduler refuses it; the request is then not queued and the caller keeps its reference.
    bool Send(HTTPRequest* request) override;

    // The quick lane's scheduler and the path marks of its requests, set before sending; a null
    // scheduler (the lane stopped) sends every request through the main one.
    void SetQuickLane(TaskScheduler* lane, std::vector<std::string> pathMarks = {});
    // True when the URL holds one of the quick lane's path marks.
    bool TakesQuickLane(const std::string& url) const;
    // The trading lane's scheduler, set before sending; null (the lane stopped) sends the trading
    // requests through the main scheduler.
    void SetTradingLane(TaskScheduler* lane);
    // The order lane's scheduler, set before sending; null (the lane stopped) sends the confirmed
    // requests through the trading lane (or the main scheduler without one).
    void SetOrderLane(TaskScheduler* lane);

    // Stops every transfer that has not claimed its request yet (it completes nothing) and waits
    // for the transfer tasks to end: as long as one that has claimed its request runs, since it
    // stores the reply and runs the request's handler through this connection however long that
    // takes, and at most `wait` for the others (a task that a scheduler never runs nor frees must
    // not hold up the program's exit). Shutdown, and the destructor; the waits share one end, so
    // the destructor waits for the others no longer than the shutdown's wait did.
    void WaitForTransfers(std::chrono::milliseconds wait = kTransferWait);

    static constexpr std::chrono::milliseconds kTransferWait { 5000 };

private:
    // The scheduler the request's transfer goes to; null when there is none.
    TaskScheduler* LaneFor(const HTTPRequest& request) const;

    TaskScheduler* m_scheduler { nullptr };
    std::atomic<TaskScheduler*> m_quickLane { nullptr };
    std::atomic<TaskScheduler*> m_tradingLane { nullptr };
    std::atomic<TaskScheduler*> m_orderLane { nullptr };
    std::shared_ptr<OrderGate> m_orderGate { std::make_shared<OrderGate>() };
    mutable std::mutex m_quickLaneMutex;
    std::vector<std::string> m_quickLaneMarks;
    // The transfer tasks not yet destroyed: they report to this connection while they run.
    std::shared_ptr<TransferCount> m_transfers { std::make_shared<TransferCount>() };
};

// The program's connection, made once at start-up; it is the shared connection until destroyed.
HTTPConnectionImp* CreateHTTPConnection();
HTTPConnection* GetSharedHTTPConnection();
