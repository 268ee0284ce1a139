/*
 * Runs a helper program with its standard input and output on pipes and reads what it prints line
 * by line under a time limit. Start makes the pipes and spawns the helper, ReadLine gathers bytes
 * in m_pending until a newline is there, and Stop closes the input before it waits, so that a
 * helper which ends at end of input can go by itself. The two functions at the end pick single
 * values out of a line of JSON by text search.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

ChildProcess::~ChildProcess()
{
    Stop();
}

bool ChildProcess::Start(const std::vector<std::string>& arguments, const std::vector<std::string>& environment)
{
    int input[2];
    int output[2];
    // O_CLOEXEC keeps these descriptors out of the new program; the copies made on 0 and 1 below
    // lack the flag and stay open. A helper that inherited input[1] would hold its own input open
    // and never see it end.
    if (::pipe2(input, O_CLOEXEC) != 0)
        return false;
    if (::pipe2(output, O_CLOEXEC) != 0) {
        ::close(input[0]);
        ::close(input[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);

    // The arrays borrow the characters of the caller's strings, which outlive the spawn call, and
    // both must end with a null pointer.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** entry = environ; *entry; ++entry)
        envp.push_back(*entry);
    for (const std::string& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);

    int result = ::posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    // Stored before the result is looked at, so that Stop can close them after a failed spawn.
    m_input = input[1];
    m_output = output[0];
    if (result != 0) {
        m_pid = -1;
        Stop();
        return false;
    }
    return true;
}

bool ChildProcess::ReadLine(std::string& line, int timeoutMs)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Looked for before the deadline, so a line already buffered is returned even with a
        // time-out of 0. With "a\nb" pending, the caller gets "a" and "b" waits for the rest of
        // its line.
        if (std::size_t end = m_pending.find('\n'); end != std::string::npos) {
            line = m_pending.substr(0, end);
            m_pending.erase(0, end + 1);
            return true;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (m_output < 0 || left <= 0)
            return false;
        pollfd entry { m_output, POLLIN, 0 };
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
    if (m_pid > 0)
        ::kill(m_pid, signal);
}

// Leaves each member at -1, so a further call, such as the destructor's, does nothing.
void ChildProcess::Stop()
{
    if (m_input >= 0)
        ::close(m_input);
    m_input = -1;
    if (m_pid > 0) {
        // A helper that does not end within a second of losing its input is killed.
        int status = 0;
        bool ended = false;
        for (int i = 0; i < 100 && !ended; ++i) {
            ended = ::waitpid(m_pid, &status, WNOHANG) == m_pid;
            if (!ended)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!ended) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &status, 0);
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
    // The 3 stands for two quotes and the colon: "port":80 is read from its eighth character. An
    // absent name gives -1, a value without digits 0.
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
