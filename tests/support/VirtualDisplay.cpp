/*
 * Starts Xvfb, reads the display number it prints, then tries connections until one finds a screen
 * of the requested size. Each failure stores its reason in m_problem and returns early; m_name is
 * filled last, so a name exists only for a display that has already taken a connection.
 */
#include "tests/support/VirtualDisplay.h"

#include "linux/ExternalProgram.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <thread>

VirtualDisplay::VirtualDisplay(const std::string& size, std::chrono::seconds timeout)
{
    const std::string program = FindProgram("Xvfb");
    if (program.empty()) {
        m_problem = "Xvfb is not installed";
        return;
    }
    int width = 0;
    int height = 0;
    // Only width and height are parsed, as "1920x1080x24" gives 1920 and 1080; the depth goes to
    // Xvfb unread within the size text.
    if (std::sscanf(size.c_str(), "%dx%d", &width, &height) != 2) {
        m_problem = "screen size " + size;
        return;
    }
    // -noreset: an X server resets itself when its last client leaves, and refuses connections
    // meanwhile. The check below, xdotool and a killed client each leave it clientless, and a
    // program connecting in that moment would find no display.
    if (!m_server.Start({ program, "-displayfd", "1", "-screen", "0", size, "-nolisten", "tcp", "-noreset" })) {
        m_problem = "Xvfb did not start";
        return;
    }
    // One deadline covers both the wait for the number and the connection attempts, so time spent
    // on the first shortens the second.
    const auto end = std::chrono::steady_clock::now() + timeout;
    const auto left = [&end] {
        return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count());
    };
    std::string number;
    if (!m_server.ReadLine(number, left()) || number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
        m_problem = "Xvfb named no display: \"" + number + "\"";
        return;
    }
    const std::string name = ":" + number;
    // Accepts returns false both for a server that is not up yet and for one of the wrong size.
    // Only the second sets m_problem, which is what ends the loop early.
    while (!Accepts(name, width, height)) {
        if (!m_problem.empty())
            return;
        if (left() <= 0) {
            m_problem = "display " + name + " took no connection";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    m_name = name;
}

bool VirtualDisplay::Accepts(const std::string& name, int width, int height)
{
    Display* display = XOpenDisplay(name.c_str());
    if (!display)
        return false;
    // Size is the only mark compared, so a foreign server with the same width and height passes as
    // this one.
    const bool ours = DisplayWidth(display, DefaultScreen(display)) == width && DisplayHeight(display, DefaultScreen(display)) == height;
    XCloseDisplay(display);
    if (!ours)
        m_problem = "display " + name + " is another server's";
    return ours;
}
