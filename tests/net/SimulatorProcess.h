#pragma once
// The simulator started for a test: free loopback ports, a temporary state folder (with its CA), and a
// settings file that trusts that CA. Stopped and removed when the object goes.

#include "ChildProcess.h"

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
    const std::string& CaFile() const { return m_caFile; }
    const std::string& StateFolder() const { return m_state; }

private:
    ChildProcess m_process;
    std::string m_state;
    std::string m_http;
    std::string m_https;
    std::string m_caFile;
};
