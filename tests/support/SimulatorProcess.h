#pragma once
// The simulator started for a test: free loopback ports, a temporary state folder (with its CA), and a
// settings file that trusts that CA. Stopped and removed when the object goes.

#include "tests/support/ChildProcess.h"

#include <string>

class SimulatorProcess {
public:
    // Extra command-line options of the simulator.
    explicit SimulatorProcess(const std::vector<std::string>& options = {});
    ~SimulatorProcess();
    SimulatorProcess(const SimulatorProcess&) = delete;
    SimulatorProcess& operator=(const SimulatorProcess&) = delete;

    bool IsReady() const { return !m_http.empty(); }
    // "http://127.0.0.1:<port>" and "https://127.0.0.1:<port>", followed by the path.
    std::string Http(const std::string& path) const { return m_http + path; }
    std::string Https(const std::string& path) const { return m_https + path; }
    // "ws://127.0.0.1:<port>" or "wss://127.0.0.1:<port>", followed by the path.
    std::string Ws(const std::string& path) const { return "ws" + m_http.substr(4) + path; }
    std::string Wss(const std::string& path) const { return "wss" + m_https.substr(5) + path; }
    const std::string& CaFile() const { return m_caFile; }
    // POSTs a JSON body to the control API ("publish", "stream", ...); the HTTP status, or -1.
    int Control(const std::string& what, const std::string& json) const;
    // One request on the plain port; the HTTP status, or -1. The reply's body goes to reply; headers
    // are further header lines, each ended by "\r\n".
    int Request(const std::string& method, const std::string& path, const std::string& contentType = {},
        const std::string& body = {}, std::string* reply = nullptr, const std::string& headers = {}) const;
    const std::string& StateFolder() const { return m_state; }
    // The moment the simulator's clock started at, "YYYY-MM-DD HH:MM[:SS]": a "--clock" option of a
    // time of day alone is taken as that time of today's Taiwan date.
    const std::string& Clock() const { return m_clock; }

private:
    ChildProcess m_process;
    std::string m_state;
    std::string m_http;
    std::string m_https;
    std::string m_caFile;
    std::string m_clock;
};
