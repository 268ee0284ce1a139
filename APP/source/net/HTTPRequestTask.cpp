#include "net/HTTPRequestTask.h"

#include "net/HTTPRequest.h"
#include "net/HTTPTransfer.h"

#include <utility>

void TransferCount::Added()
{
    std::lock_guard lock(m_mutex);
    ++m_tasks;
}

bool TransferCount::ClaimReply(HTTPRequest& request)
{
    // Under the lock, so that a connection that finds no transfer replying cannot miss one that
    // is claiming its request right then.
    std::lock_guard lock(m_mutex);
    if (!request.ClaimCompletion())
        return false;
    ++m_replying;
    return true;
}

void TransferCount::Ended(bool replied)
{
    std::lock_guard lock(m_mutex);
    --m_tasks;
    if (replied)
        --m_replying;
    m_changed.notify_all();
}

void TransferCount::WaitForAll(std::chrono::milliseconds wait)
{
    std::unique_lock lock(m_mutex);
    const auto asked = std::chrono::steady_clock::now() + wait;
    if (!m_waitEnd || asked < *m_waitEnd)
        m_waitEnd = asked;
    const auto until = *m_waitEnd;
    while (m_tasks > 0 && (m_replying > 0 || std::chrono::steady_clock::now() < until)) {
        if (m_replying > 0)
            m_changed.wait(lock);
        else
            m_changed.wait_until(lock, until);
    }
}

HTTPRequestTask::HTTPRequestTask(HTTPConnection& connection, HTTPRequest* request, std::shared_ptr<TransferCount> count,
    OrderGatePlace place)
    : m_connection(connection)
    , m_request(request)
    , m_count(std::move(count))
    , m_place(std::move(place))
{
    SetDelay(0);
    SetRunCount(1);
    SetAutoRelease(true);
    if (m_count)
        m_count->Added();
}

void HTTPRequestTask::CloseOrder()
{
    if (m_place.gate && m_place.order != 0)
        m_place.gate->Close(std::exchange(m_place.order, 0));
}

HTTPRequestTask::~HTTPRequestTask()
{
    m_request.Reset();
    CloseOrder();
    // The last thing the task does: its connection may go from here on.
    if (m_count)
        m_count->Ended(m_replied.load());
}

bool HTTPRequestTask::Run()
{
    if (!m_request)
        return false;
    // A reading sees every order handed over before it: it starts once their transfers have ended.
    if (m_place.gate && m_place.order == 0 && m_place.after != 0) {
        HTTPRequest& request = *m_request;
        // A cancel or a shutdown that claimed it meanwhile has ended it: nothing goes.
        if (!m_place.gate->WaitThrough(m_place.after, [&request] { return request.IsCompletionClaimed(); }))
            return false;
    }
    if (m_request->transferStarted)
        m_request->transferStarted->store(true);
    std::function<bool()> claim;
    if (m_count) {
        claim = [this] {
            m_replied = m_count->ClaimReply(*m_request);
            return m_replied.load();
        };
    }
    HTTPTransfer(m_connection, *m_request, HTTPTransferOptionsFromSettings(), std::move(claim)).Run();
    CloseOrder();
    return false;
}
