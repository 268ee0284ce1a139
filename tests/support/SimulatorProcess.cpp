/*
 * Runs the simulator script as a child process with its own state folder and talks to it over
 * plain HTTP. The constructor waits for the ready line and takes the addresses and CA path from
 * it; requests then use the port in that HTTP address. The destructor ends the process and removes
 * the folder.
 */
#include "tests/support/SimulatorProcess.h"
#include "tests/support/AnswerWait.h"

#include "net/TCPSocket.h"

#include "Plinth/base/TaiwanClock.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <unistd.h>

namespace {

// The value after "name=" in the ready line, up to the next blank.
std::string Field(const std::string& line, const std::string& name)
{
    const size_t start = line.find(" " + name + "=");
    if (start == std::string::npos)
        return {};
    // The 2 skips the blank and the "=". For the last field the find gives npos, and substr then
    // stops at the end of the line.
    const size_t from = start + name.size() + 2;
    return line.substr(from, line.find(' ', from) - from);
}

// A time of day alone ("HH:MM[:SS]") as that time of today's Taiwan date, so that the simulator and
// a client started on its moment read one day whenever the test runs; a full moment as it is.
std::string WithTodaysDate(const std::string& moment)
{
    if (moment.empty() || moment.find('-') != std::string::npos)
        return moment;
    // Shifting the time first makes gmtime_r give Taiwan's date whatever the machine's time zone:
    // 17:00 UTC on the 11th is already the 12th there.
    const time_t taiwan = std::time(nullptr) + TaiwanClock::kUtcOffsetSeconds;
    std::tm day {};
    gmtime_r(&taiwan, &day);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d ", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
    return text + moment;
}

// How long the simulator may take to start or to answer one request.
constexpr int kAnswerWaitMs = static_cast<int>(std::chrono::milliseconds(testwait::kAnswer).count());

} // namespace

SimulatorProcess::SimulatorProcess(const std::vector<std::string>& options)
{
    static std::atomic<int> counter { 0 };
    // The process id and the counter keep apart the folders of parallel test programs and of
    // several simulators in one program.
    m_state = (std::filesystem::temp_directory_path()
        / ("quorvex-sim-" + std::to_string(::getpid()) + "-" + std::to_string(counter++))).string();
    std::filesystem::create_directories(m_state);
    std::vector<std::string> arguments = { QUORVEX_PYTHON3, QUORVEX_SOURCE_DIR "/sim/quorvex_sim.py", "--state", m_state,
        "--http", "127.0.0.1:0", "--https", "127.0.0.1:0", "--clock", "2025-03-12 10:30:00", "--tick-ms", "1000" };
    arguments.insert(arguments.end(), options.begin(), options.end());
    // The last "--clock" given is the one the simulator takes.
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "--clock") {
            arguments[i + 1] = WithTodaysDate(arguments[i + 1]);
            m_clock = arguments[i + 1];
        }
    }
    if (!m_process.Start(arguments))
        return;
    std::string line;
    // Lines before the ready line are skipped, each read with its own full wait. If reading fails
    // first, m_http stays empty and IsReady gives false.
    while (m_process.ReadLine(line, kAnswerWaitMs)) {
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
    // The process is stopped before its state folder is removed, and the error_code form keeps a
    // failed removal from throwing out of the destructor.
    m_process.Signal(SIGTERM);
    m_process.Stop();
    std::error_code ignored;
    std::filesystem::remove_all(m_state, ignored);
}

int SimulatorProcess::Control(const std::string& what, const std::string& json) const
{
    return Request("POST", "/_sim/" + what, "application/json", json);
}

int SimulatorProcess::Request(const std::string& method, const std::string& path, const std::string& contentType,
    const std::string& body, std::string* reply, const std::string& headers) const
{
    TCPSocket socket(kAnswerWaitMs);
    const long port = std::strtol(m_http.c_str() + m_http.rfind(':') + 1, nullptr, 10);
    if (!socket.Connect("127.0.0.1", static_cast<int>(port)))
        return -1;
    // The caller's headers stand just before the blank line, so each must bring its own line end.
    // "Connection: close" asks the server to end the connection, which ends the read loop below.
    const std::string request = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + contentType +
        "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" + headers + "\r\n" + body;
    size_t done = 0;
    while (done < request.size()) {
        // A write may take only part of the request, so the next one goes on from done.
        const long written = socket.Write(reinterpret_cast<const uint8_t*>(request.data()) + done, request.size() - done);
        if (written <= 0)
            return -1;
        done += static_cast<size_t>(written);
    }
    std::string answer;
    uint8_t buffer[4096];
    for (long count; (count = socket.Read(buffer, sizeof buffer)) > 0;)
        answer.append(reinterpret_cast<char*>(buffer), static_cast<size_t>(count));
    // Stays -1 if the answer has no such status line; "HTTP/1.1 404 Not Found" gives 404.
    int status = -1;
    std::sscanf(answer.c_str(), "HTTP/1.1 %d", &status);
    if (reply) {
        const size_t head = answer.find("\r\n\r\n");
        *reply = head == std::string::npos ? std::string() : answer.substr(head + 4);
    }
    return status;
}
