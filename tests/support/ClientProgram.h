#pragma once
// A program the end-to-end tests start (the client) with extra environment values; its
// output (stdout and stderr together) is read from a pipe, and it is killed if still running when
// the test lets go of it.
#include <chrono>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace clienttest {

using Clock = std::chrono::steady_clock;

class Program {
public:
    Program(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment)
    {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0)
            return;
        std::vector<std::string> values;
        for (char** entry = environ; *entry; ++entry) {
            const std::string text = *entry;
            if (!environment.count(text.substr(0, text.find('='))))
                values.push_back(text);
        }
        for (const auto& [name, value] : environment)
            values.push_back(name + "=" + value);
        std::vector<char*> envp;
        for (std::string& value : values)
            envp.push_back(value.data());
        envp.push_back(nullptr);
        std::vector<std::string> copies = arguments;
        std::vector<char*> argv;
        for (std::string& argument : copies)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        m_output = ends[0];
    }
    ~Program()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_output >= 0)
            close(m_output);
    }

    bool Started() const { return m_pid > 0; }

    // Reads output until it holds the text; false when the time runs out or the program ends.
    bool WaitFor(const std::string& text, std::chrono::milliseconds timeout)
    {
        const auto end = Clock::now() + timeout;
        while (m_text.find(text) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0 || !ReadSome(static_cast<int>(left)))
                return m_text.find(text) != std::string::npos;
        }
        return true;
    }
    // Reads output until it holds the text at or after the offset; the offset just past it, or
    // std::string::npos when the time runs out or the program ends. Lines a program prints again
    // and again are waited for one after another this way.
    size_t WaitForAfter(size_t from, const std::string& text, std::chrono::milliseconds timeout)
    {
        const auto end = Clock::now() + timeout;
        size_t found;
        while ((found = m_text.find(text, from)) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0 || !ReadSome(static_cast<int>(left)))
                break;
        }
        found = m_text.find(text, from);
        return found == std::string::npos ? found : found + text.size();
    }

    // Waits for the program's end; its wait status.
    int Wait(std::chrono::milliseconds timeout)
    {
        const auto end = Clock::now() + timeout;
        int status = 0;
        while (Clock::now() < end) {
            ReadSome(10);
            const pid_t done = waitpid(m_pid, &status, WNOHANG);
            if (done == m_pid) {
                while (ReadSome(10)) { }
                m_pid = -1;
                return status;
            }
        }
        return -1;
    }

    // Never to a pid of -1 (every process the test may signal) once the program has ended.
    void Signal(int signal)
    {
        if (m_pid > 0)
            kill(m_pid, signal);
    }
    bool Running() const { return m_pid > 0; }
    // What the program printed so far, with whatever waits in the pipe: a failure message shows
    // the program's last words even when nothing was waited for.
    const std::string& Text()
    {
        while (m_output >= 0 && ReadSome(0)) { }
        return m_text;
    }

private:
    bool ReadSome(int timeoutMs)
    {
        pollfd poller { m_output, POLLIN, 0 };
        if (poll(&poller, 1, timeoutMs) <= 0)
            return false;
        char buffer[4096];
        const ssize_t n = read(m_output, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        m_text.append(buffer, static_cast<size_t>(n));
        return true;
    }

    pid_t m_pid { -1 };
    int m_output { -1 };
    std::string m_text;
};

} // namespace clienttest
