#pragma once
// The scripted WebSocket and STOMP server of wsfixture.py, started for a test suite on free loopback
// ports, with its CA file and the events it reports (one JSON object a line).

#include "ChildProcess.h"

#include <string>

class ScriptedServer {
public:
    bool Start();

    std::string Plain(const std::string& path) const { return "ws://127.0.0.1:" + std::to_string(wsPort) + path; }
    std::string Secure(const std::string& path, const std::string& host = "127.0.0.1") const
    {
        return "wss://" + host + ":" + std::to_string(wssPort) + path;
    }
    std::string WrongName(const std::string& path) const
    {
        return "wss://127.0.0.1:" + std::to_string(wrongNamePort) + path;
    }

    // The next reported event of that name whose line holds the given text; false after the time-out.
    bool WaitForEvent(const std::string& event, const std::string& containing, std::string& line, int timeoutMs = 5000);
    bool WaitForEvent(const std::string& event, const std::string& containing = {})
    {
        std::string line;
        return WaitForEvent(event, containing, line);
    }

    long wsPort { -1 };
    long wssPort { -1 };
    long wrongNamePort { -1 };
    std::string caFile;

private:
    ChildProcess m_process;
};
