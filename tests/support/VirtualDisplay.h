#pragma once
// An Xvfb server of the test's own: Xvfb picks a free display number itself and writes it to a pipe
// of its own (its messages go to the test's standard error and never mix with the number), and the
// display counts as ready only once a client connection to it succeeds and finds the screen size
// asked for, so that a client started next never meets a server still setting up, nor another
// test's server. The server ends with the object, or with the test process.

#include "tests/support/ChildProcess.h"

#include <chrono>
#include <string>

class VirtualDisplay {
public:
    // size is Xvfb's screen, "<width>x<height>x<depth>".
    explicit VirtualDisplay(const std::string& size = "1920x1080x24",
        std::chrono::seconds timeout = std::chrono::seconds(30));

    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // False when Xvfb is missing, named no display or never took a connection; Problem() says which.
    bool IsReady() const { return !m_name.empty(); }
    // The value for DISPLAY, ":<n>".
    const std::string& Name() const { return m_name; }
    const std::string& Problem() const { return m_problem; }

private:
    bool Accepts(const std::string& name, int width, int height);

    ChildProcess m_server;
    std::string m_name;
    std::string m_problem;
};
