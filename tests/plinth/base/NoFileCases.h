#pragma once
// What can stand at a path a reader is given and is no file it can read (a folder, a device, a pipe
// nobody writes to, a file the system refuses to read), and a way to run each reader over them in a
// process of its own: a reader that dies or waits for ever ends that process, not the suite.

#include "tests/support/TempFolder.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace nofile {

struct Case {
    std::string label;
    std::string path;
};

// The tests run as root, whom no file mode keeps from reading: the unreadable file is one the kernel
// refuses to read to anyone (a write-only control file of the process).
inline std::vector<Case> Cases(const TempFolder& folder)
{
    std::vector<Case> cases;
    std::filesystem::create_directories(folder.Path() / "a folder");
    cases.push_back({ "folder", folder / "a folder" });
    cases.push_back({ "device", "/dev/zero" });
    const std::string pipe = folder / "a pipe";
    if (::mkfifo(pipe.c_str(), 0600) == 0)
        cases.push_back({ "pipe", pipe });
    if (::access("/proc/self/clear_refs", F_OK) == 0)
        cases.push_back({ "unreadable", "/proc/self/clear_refs" });
    return cases;
}

// How a reader ended in its own process: "missing" (it said it could not read), "read" (it said it
// did), "threw", or how the process ended otherwise (a crash, or the bound on a read that never ends).
struct Run {
    pid_t pid;
    std::string label;
};

class Runs {
public:
    // Starts the read at once; every started read runs side by side, so a read that waits costs
    // one bound, not one each.
    void Start(const std::string& label, const std::function<bool()>& read)
    {
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            // A read of a small file takes milliseconds; only one that never ends meets this.
            ::alarm(60);
            int end = kThrew;
            try {
                end = read() ? kRead : kMissing;
            } catch (...) {
            }
            ::_exit(end);
        }
        m_runs.push_back({ pid, label });
    }

    // Each run's label with how it ended, in the order started.
    std::vector<std::pair<std::string, std::string>> Finish()
    {
        std::vector<std::pair<std::string, std::string>> ends;
        for (const Run& run : m_runs) {
            int status = 0;
            std::string end = "lost";
            if (run.pid > 0 && ::waitpid(run.pid, &status, 0) == run.pid) {
                if (WIFEXITED(status) && WEXITSTATUS(status) == kRead)
                    end = "read";
                else if (WIFEXITED(status) && WEXITSTATUS(status) == kMissing)
                    end = "missing";
                else if (WIFEXITED(status) && WEXITSTATUS(status) == kThrew)
                    end = "threw";
                else if (WIFEXITED(status))
                    end = "exit " + std::to_string(WEXITSTATUS(status));
                else if (WIFSIGNALED(status))
                    end = std::string("signal ") + ::strsignal(WTERMSIG(status));
            }
            ends.emplace_back(run.label, end);
        }
        m_runs.clear();
        return ends;
    }

private:
    static constexpr int kRead = 10;
    static constexpr int kMissing = 11;
    static constexpr int kThrew = 12;
    std::vector<Run> m_runs;
};

} // namespace nofile
