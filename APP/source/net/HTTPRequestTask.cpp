#include "net/HTTPRequestTask.h"

#include "net/HTTPRequest.h"
#include "net/HTTPTransfer.h"

HTTPRequestTask::HTTPRequestTask(HTTPConnection& connection, HTTPRequest* request, std::function<void()> ended)
    : m_connection(connection)
    , m_request(request)
    , m_ended(std::move(ended))
{
    SetDelay(0);
    SetRunCount(1);
    SetAutoRelease(true);
}

HTTPRequestTask::~HTTPRequestTask()
{
    m_request.Reset();
    if (m_ended)
        m_ended();
}

bool HTTPRequestTask::Run()
{
    if (m_request)
        HTTPTransfer(m_connection, *m_request, HTTPTransferOptionsFromSettings()).Run();
    return false;
}
