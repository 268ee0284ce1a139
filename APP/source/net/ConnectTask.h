#pragma once
// The background task that opens a stream client's WebSocket, since connecting (name lookup, TCP,
// TLS handshake, upgrade) blocks. It carries everything it needs instead of the client itself, so
// a client may go away while its task waits or runs; the task then closes what it opened.

#include "shell/asynctask.h"

#include <functional>

class ConnectTask : public AsyncTask {
public:
    explicit ConnectTask(std::function<void()> work);

    bool Run() override;

    // Hands the work to the scheduler as a task that is due at once, runs once and is released
    // after its run; false when the scheduler is missing or refuses it.
    static bool Queue(TaskScheduler* scheduler, std::function<void()> work);

private:
    std::function<void()> m_work;
};
