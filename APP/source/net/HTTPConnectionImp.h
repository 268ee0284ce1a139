#pragma once
// The connection the program creates: a queued request is handed to the task scheduler, whose worker
// performs the transfer over libcurl (HTTPRequestTask) and completes it through this connection.
// A request whose URL holds one of the quick lane's path marks goes to the quick lane's scheduler
// when one is set, so a slow transfer on the main worker does not hold it up. Each lane runs its
// transfers in order, and a kind of request (a path) always takes the same lane, so replies of one
// kind arrive in the order they were asked for.

#include "net/HTTPConnection.h"

#include <atomic>
#include <condition_variable>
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

private:
    // The transfer tasks not yet destroyed: they report to this connection while they run. Shared
    // with the tasks, so that one that ends after a connection that gave up waiting counts down
    // safely.
    struct TaskCount {
        std::mutex mutex;
        std::condition_variable ended;
        int running { 0 };
    };

    TaskScheduler* m_scheduler { nullptr };
    std::atomic<TaskScheduler*> m_quickLane { nullptr };
    mutable std::mutex m_quickLaneMutex;
    std::vector<std::string> m_quickLaneMarks;
    std::shared_ptr<TaskCount> m_tasks { std::make_shared<TaskCount>() };
};

// The program's connection, made once at start-up; it is the shared connection until destroyed.
HTTPConnectionImp* CreateHTTPConnection();
HTTPConnection* GetSharedHTTPConnection();
