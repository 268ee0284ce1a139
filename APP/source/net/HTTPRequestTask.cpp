#include "net/HTTPRequestTask.h"

#include "net/HTTPRequest.h"
#include "net/HTTPTransfer.h"

HTTPRequestTask::HTTPRequestTask(HTTPConnection& connection, HTTPRequest* request)
    : m_connection(connection)
    , m_request(request)
{
    SetDelay(0);
    SetRunCount(1);
    SetAutoRelease(true);
}

HTTPRequestTask::~HTTPRequestTask() = default;

bool HTTPRequestTask::Run()
{
    if (m_request)
        HTTPTransfer(m_connection, *m_request, HTTPTransferOptionsFromSettings()).Run();
    return false;
}
