/*
 * Runs a helper behind two pipes, one into its standard input and one from its standard output.
 * Start forks and keeps the parent's ends, ReadLine collects output in a buffer that outlives each
 * call, and Stop closes the input, reaps the process and resets the members. The JSON helpers pick
 * single values out of such lines by text search, without parsing.
 */
#include "tests/support/ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

ChildProcess::~ChildProcess()
{
    Stop();
}

bool ChildProcess::Start(const std::vector<std::string>& arguments)
{
    int input[2];
    int output[2];
    // Close-on-exec keeps these ends out of other programs the test starts; a stray copy of the
    // write end would hide the end of input from the helper. The dup2 copies on 0 and 1 do not
    // carry the flag.
    if (::pipe2(input, O_CLOEXEC) != 0)
        return false;
    if (::pipe2(output, O_CLOEXEC) != 0) {
        ::close(input[0]);
        ::close(input[1]);
        return false;
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // Taken before the fork so the child can notice a parent that died before the death signal was
    // set up.
    pid_t parent = ::getpid();

    m_pid = ::fork();
    if (m_pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(127);
        ::dup2(input[0], 0);
        ::dup2(output[1], 1);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(input[0]);
    ::close(output[1]);
    m_input = input[1];
    m_output = output[0];
    // A failed exec is not seen here: the child exits with 127 and ReadLine meets the end of
    // output.
    if (m_pid < 0) {
        Stop();
        return false;
    }
    return true;
}

bool ChildProcess::ReadLine(std::string& line, int timeoutMs)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Buffered lines come first, so one read of "a\nb\n" serves two calls, the second without
        // polling.
        if (std::size_t end = m_pending.find('\n'); end != std::string::npos) {
            line = m_pending.substr(0, end);
            m_pending.erase(0, end + 1);
            return true;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (m_output < 0 || left <= 0)
            return false;
        pollfd entry { m_output, POLLIN, 0 };
        // A time-out or an interrupted poll goes round again, where the deadline decides.
        if (::poll(&entry, 1, static_cast<int>(left)) <= 0)
            continue;
        char buffer[4096];
        ssize_t count = ::read(m_output, buffer, sizeof buffer);
        if (count <= 0)
            return false;
        m_pending.append(buffer, static_cast<std::size_t>(count));
    }
}

void ChildProcess::Signal(int signal)
{
    // kill with -1 would reach every process the test may signal.
    if (m_pid > 0)
        ::kill(m_pid, signal);
}

void ChildProcess::Stop()
{
    if (m_input >= 0)
        ::close(m_input);
    m_input = -1;
    if (m_pid > 0) {
        // Losing its input ends a scripted server; the simulator wants SIGTERM; anything else is killed.
        auto waitFor = [this](int steps) {
            int status = 0;
            for (int i = 0; i < steps; ++i) {
                if (::waitpid(m_pid, &status, WNOHANG) == m_pid)
                    return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            return false;
        };
        // Up to about 200 ms for the closed input to work, then about 3 s after SIGTERM.
        if (!waitFor(20)) {
            ::kill(m_pid, SIGTERM);
            if (!waitFor(300)) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, nullptr, 0);
            }
        }
    }
    m_pid = -1;
    if (m_output >= 0)
        ::close(m_output);
    m_output = -1;
}

long JsonNumber(const std::string& line, const std::string& name)
{
    std::size_t at = line.find("\"" + name + "\":");
    if (at == std::string::npos)
        return -1;
    // The 3 covers two quotes and the colon: in "port":8080 the number starts 4 + 3 = 7 characters
    // on.
    return std::strtol(line.c_str() + at + name.size() + 3, nullptr, 10);
}

std::string JsonString(const std::string& line, const std::string& name)
{
    std::size_t at = line.find("\"" + name + "\":");
    if (at == std::string::npos)
        return {};
    std::size_t open = line.find('"', at + name.size() + 3);
    std::size_t close = open == std::string::npos ? open : line.find('"', open + 1);
    return close == std::string::npos ? std::string() : line.substr(open + 1, close - open - 1);
}
