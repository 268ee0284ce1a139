/*
 * Starts the Python simulator on loopback and learns its addresses from the ready line it prints.
 * The constructor makes a state folder, spawns the script and reads lines until the ready one;
 * without it m_http stays empty, and IsReady is false. The destructor ends the process before it
 * removes the folder.
 */
#include "SimulatorProcess.h"

#include <atomic>
#include <csignal>
#include <filesystem>
#include <unistd.h>

namespace {

// The value after "name=" in the ready line, up to the next blank.
std::string Field(const std::string& line, const std::string& name)
{
    const size_t start = line.find(" " + name + "=");
    if (start == std::string::npos)
        return {};
    // Skips the blank, the name and the equals sign. For the last field find gives npos, and
    // substr takes the rest.
    const size_t from = start + name.size() + 2;
    return line.substr(from, line.find(' ', from) - from);
}

} // namespace

SimulatorProcess::SimulatorProcess(const std::vector<std::string>& options)
{
    static std::atomic<int> counter { 0 };
    // Process id and counter keep simulators that run at once apart.
    m_state = (std::filesystem::temp_directory_path()
        / ("quorvex-sim-" + std::to_string(::getpid()) + "-" + std::to_string(counter++))).string();
    std::filesystem::create_directories(m_state);
    std::vector<std::string> arguments = { QUORVEX_PYTHON3, QUORVEX_SOURCE_DIR "/sim/quorvex_sim.py", "--state", m_state,
        "--http", "127.0.0.1:0", "--https", "127.0.0.1:0", "--clock", "2025-03-12 10:30:00", "--tick-ms", "1000" };
    arguments.insert(arguments.end(), options.begin(), options.end());
    if (!m_process.Start(arguments))
        return;
    std::string line;
    // The 20 seconds hold for each line, not for the whole start.
    while (m_process.ReadLine(line, 20000)) {
        if (line.starts_with("quorvex-sim: ready")) {
            m_http = Field(line, "http");
            m_https = Field(line, "https");
            m_caFile = Field(line, "ca");
            break;
        }
    }
}

SimulatorProcess::~SimulatorProcess()
{
    m_process.Signal(SIGTERM);
    m_process.Stop();
    std::error_code ignored;
    std::filesystem::remove_all(m_state, ignored);
}
