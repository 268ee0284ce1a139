#pragma once
// The transfer of one request on the task scheduler's worker thread. The task holds a reference to
// the request until it is destroyed, so the request outlives the transfer whatever the connection
// drops meanwhile (shutdown, cancel).

#include "shell/asynctask.h"

#include "Plinth/base/RefCountable.h"

class HTTPConnection;
class HTTPRequest;

class HTTPRequestTask : public AsyncTask {
public:
    HTTPRequestTask(HTTPConnection& connection, HTTPRequest* request);
    ~HTTPRequestTask() override;

    // Performs the transfer and completes the request; it runs once.
    bool Run() override;

private:
    HTTPConnection& m_connection;
    RefPtr<HTTPRequest> m_request;
};
