#pragma once
// The transfer of one request on the task scheduler's worker thread. The task holds a reference to
// the request until it is destroyed, so the request outlives the transfer whatever the connection
// drops meanwhile (shutdown, cancel).

#include "net/OrderGate.h"
#include "shell/asynctask.h"

#include "Plinth/base/RefCountable.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

class HTTPConnection;
class HTTPRequest;

// The transfer tasks of one connection not yet destroyed, shared by the connection and its tasks so
// that a task ending after its connection is gone counts down safely. A transfer that has claimed
// its request stores the reply and completes the request through its connection, however long the
// request's handler runs: its connection must stay until the task is gone.
class TransferCount {
public:
    void Added();
    // Claims the request's completion for its transfer, which then counts as replying until its
    // task ends; false when a cancel or a shutdown claimed it first.
    bool ClaimReply(HTTPRequest& request);
    // The task is destroyed; replied when its transfer claimed its request.
    void Ended(bool replied);
    // Returns once no task is left, or once `wait` has passed while no transfer replies: a task
    // that never runs (a scheduler that neither runs nor frees it) holds nothing up for longer.
    // The waits share one end: a later call waits no longer than the first one's end (the
    // shutdown's wait, then the connection's destruction), except for a transfer that replies.
    void WaitForAll(std::chrono::milliseconds wait);

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_tasks { 0 };
    int m_replying { 0 };
    std::optional<std::chrono::steady_clock::time_point> m_waitEnd;
};

class HTTPRequestTask : public AsyncTask {
public:
    // The task counts itself in `count`, if given, from its construction to its destruction. With a
    // gate it closes its order there once its transfer has ended (or it goes without running), or
    // waits before its transfer for the orders it is to follow (none once its request is claimed by
    // a cancel or a shutdown).
    HTTPRequestTask(HTTPConnection& connection, HTTPRequest* request, std::shared_ptr<TransferCount> count = {},
        OrderGatePlace place = {});
    ~HTTPRequestTask() override;

    // Performs the transfer and completes the request; it runs once.
    bool Run() override;

private:
    HTTPConnection& m_connection;
    RefPtr<HTTPRequest> m_request;
    // Closes the task's order at the gate, once.
    void CloseOrder();

    std::shared_ptr<TransferCount> m_count;
    OrderGatePlace m_place;
    std::atomic<bool> m_replied { false };
};
