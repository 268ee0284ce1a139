#pragma once
// The transfer of one request on the task scheduler's worker thread. The task holds a reference to
// the request until it is destroyed, so the request outlives the transfer whatever the connection
// drops meanwhile (shutdown, cancel).

#include "shell/asynctask.h"

#include "Plinth/base/RefCountable.h"

#include <functional>

class HTTPConnection;
class HTTPRequest;

class HTTPRequestTask : public AsyncTask {
public:
    // `ended` runs when the task is destroyed, run or not: the last thing it does.
    HTTPRequestTask(HTTPConnection& connection, HTTPRequest* request, std::function<void()> ended = {});
    ~HTTPRequestTask() override;

    // Performs the transfer and completes the request; it runs once.
    bool Run() override;

private:
    HTTPConnection& m_connection;
    RefPtr<HTTPRequest> m_request;
    std::function<void()> m_ended;
};
