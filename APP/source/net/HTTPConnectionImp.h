#pragma once
// The connection the program creates: a queued request is handed to the task scheduler, whose worker
// performs the transfer over libcurl (HTTPRequestTask) and completes it through this connection.

#include "net/HTTPConnection.h"

#include <condition_variable>
#include <mutex>

class TaskScheduler;

class HTTPConnectionImp : public HTTPConnection {
public:
    // Transfers run on the given scheduler, or on the program's one when none is given.
    explicit HTTPConnectionImp(TaskScheduler* scheduler = nullptr);
    ~HTTPConnectionImp() override;

    // Queues the request and schedules its transfer. False when it is queued already or the
    // scheduler refuses it; the request is then not queued and the caller keeps its reference.
    bool Send(HTTPRequest* request) override;

private:
    void TaskEnded();

    TaskScheduler* m_scheduler { nullptr };
    // The transfer tasks not yet destroyed: they report to this connection while they run.
    std::mutex m_tasksMutex;
    std::condition_variable m_tasksEnded;
    int m_tasks { 0 };
};

// The program's connection, made once at start-up; it is the shared connection until destroyed.
HTTPConnectionImp* CreateHTTPConnection();
HTTPConnection* GetSharedHTTPConnection();
