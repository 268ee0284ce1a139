#pragma once
// What the main window's recorded frames cost the main thread in the program's own code, printed
// every five seconds when QUORVEX_FRAME_COST=1 (the scripted client run of the benchmarks reads
// it): the thread's processor time from the start of a frame (stream clients, data hub, screens'
// updates, recording and the damage pass) to its end, less what submitting to GL took (mostly the
// renderer's work, measured by the display), and that GL part on its own. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

class FrameCostMeter {
public:
    // On when the environment asks for it; the display then measures its submitting.
    static bool FromEnvironment();
    static std::uint64_t ThreadNanoseconds();

    void BeginFrame();
    // The frame ended; only recorded frames count.
    void EndFrame(bool recorded);
    // "frame cost: ..." of the frames since the last report, once five seconds have passed and
    // frames were recorded; the sample starts again.
    bool TakeReport(std::string& line);

private:
    std::uint64_t m_frameStart { 0 };
    std::uint64_t m_submitStart { 0 };
    std::uint64_t m_reportStart { 0 };
    std::vector<double> m_ours;
    double m_submitted { 0 };
};
