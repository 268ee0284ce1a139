/*
 * Finds programs on PATH and starts them with posix_spawn, either detached or with their standard
 * output collected. Both StartDetached and RunAndCapture go through Spawn for the start and
 * WaitFor for the exit code. Each started child must be waited for once, or it stays behind as a
 * zombie.
 */
#include "linux/ExternalProgram.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// posix_spawn file actions: stdin from /dev/null, stdout to a pipe when one is given, every other
// descriptor above stderr closed.
class SpawnActions {
public:
    explicit SpawnActions(int outputPipe)
    {
        posix_spawn_file_actions_init(&m_actions);
        posix_spawn_file_actions_addopen(&m_actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        if (outputPipe >= 0)
            posix_spawn_file_actions_adddup2(&m_actions, outputPipe, STDOUT_FILENO);
        // The actions run in the order they were added. Closing must come last, as the pipe's own
        // descriptor is above stderr and has to be copied to stdout first.
        posix_spawn_file_actions_addclosefrom_np(&m_actions, STDERR_FILENO + 1);
    }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&m_actions); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    const posix_spawn_file_actions_t* Get() const { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
};

pid_t Spawn(const std::vector<std::string>& arguments, int outputPipe)
{
    if (arguments.empty())
        return -1;
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // The array must end with a null. Its entries point into the caller's strings, which therefore
    // have to outlive the spawn call.
    argv.push_back(nullptr);
    SpawnActions actions(outputPipe);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], actions.Get(), nullptr, argv.data(), environ) != 0)
        return -1;
    return pid;
}

int WaitFor(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    // A program ended by SIGKILL (9) gives 137, as a shell would report it.
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

} // namespace

std::string FindProgram(const std::string& name)
{
    if (name.empty())
        return {};
    if (name.find('/') != std::string::npos)
        return access(name.c_str(), X_OK) == 0 ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // "<=" lets an empty last entry count: "/a:" gives "/a" and then "", which stands for the
    // current folder.
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        std::string folder = folders.substr(start, end - start);
        if (folder.empty())
            folder = ".";
        const std::string candidate = folder + "/" + name;
        struct stat info {};
        // Folders usually carry the execute permission too, so access alone would accept a folder
        // of that name.
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

bool StartDetached(const std::vector<std::string>& arguments, std::function<void(int exitCode)> ended)
{
    const pid_t pid = Spawn(arguments, -1);
    if (pid < 0)
        return false;
    std::thread([pid, ended = std::move(ended)] {
        const int code = WaitFor(pid);
        if (ended)
            ended(code);
    }).detach();
    return true;
}

ChildResult RunAndCapture(const std::vector<std::string>& arguments)
{
    ChildResult result;
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return result;
    const pid_t pid = Spawn(arguments, pipeEnds[1]);
    // The parent's copy of the write end must go before reading starts, or read would never see
    // the end of the output.
    close(pipeEnds[1]);
    if (pid < 0) {
        close(pipeEnds[0]);
        return result;
    }
    result.started = true;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        result.output.append(buffer, static_cast<size_t>(n));
    }
    close(pipeEnds[0]);
    // Waiting comes after the output is read to its end: a child blocked on a full pipe would
    // never exit.
    result.exitCode = WaitFor(pid);
    return result;
}
