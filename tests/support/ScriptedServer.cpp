/*
 * Runs the Python fixture as a child process and reads its output as JSON lines: the first gives
 * the ports and CA path, later ones are events, so Start comes before WaitForEvent.
 */
#include "tests/support/ScriptedServer.h"
#include "tests/support/AnswerWait.h"

#include <chrono>

bool ScriptedServer::Start()
{
    if (!m_process.Start({ QUORVEX_PYTHON3, QUORVEX_NET_FIXTURES "/wsfixture.py" }))
        return false;
    std::string line;
    // Its certificates are made at the start: a loaded machine takes its time.
    if (!m_process.ReadLine(line, static_cast<int>(std::chrono::milliseconds(testwait::kAnswer).count())))
        return false;
    wsPort = JsonNumber(line, "ws");
    wssPort = JsonNumber(line, "wss");
    wrongNamePort = JsonNumber(line, "wss_wrong_name");
    caFile = JsonString(line, "ca");
    return wsPort > 0 && wssPort > 0 && !caFile.empty();
}

bool ScriptedServer::WaitForEvent(const std::string& event, const std::string& containing, std::string& line, int timeoutMs)
{
    // One deadline covers every read, so lines that do not match cannot prolong the wait. Those
    // lines are dropped, and a later call cannot find them again.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0 || !m_process.ReadLine(line, static_cast<int>(left)))
            return false;
        if ((event.empty() || JsonString(line, "event") == event) && line.find(containing) != std::string::npos)
            return true;
    }
}
