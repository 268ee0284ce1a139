#pragma once
// A helper program started by a test (a scripted server, the simulator): its standard output is read
// line by line, and it ends when the test lets go of it: standard input closes, then SIGTERM, then
// SIGKILL. It also gets SIGTERM when the test process dies.

#include <string>
#include <sys/types.h>
#include <vector>

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Start(const std::vector<std::string>& arguments);
    // The next line of its standard output without the line end; false at the end or after the time-out.
    bool ReadLine(std::string& line, int timeoutMs);
    void Stop();
    // Sends the signal (a helper that ends on SIGTERM rather than on losing its input).
    void Signal(int signal);
    bool IsRunning() const { return m_pid > 0; }

private:
    pid_t m_pid { -1 };
    int m_input { -1 };
    int m_output { -1 };
    std::string m_pending;
};

// The value of a number member of a one-line JSON object, or -1.
long JsonNumber(const std::string& line, const std::string& name);
// The value of a string member of a one-line JSON object (no escapes), or empty.
std::string JsonString(const std::string& line, const std::string& name);
