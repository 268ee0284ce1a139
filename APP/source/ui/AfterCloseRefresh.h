#pragma once
// When a screen of after-close figures (the institutional rankings, the chips overview) loads them
// again by itself: figures loaded before the newest after-close figures came out (15:00 of a
// trading day) have been left behind, and while they are of a day before today's once today's are
// due, they are asked again every few minutes (today's may come later than their hour). Main
// thread only.
#include <cstdint>
#include <string>

class AfterCloseRefresh {
public:
    // Seconds between two asks while the figures shown are an older day's than today's.
    static constexpr float kOlderFiguresRetrySeconds = 300;

    // The screen showed figures of the day ("YYYYMMDD"; empty when it has none). A fill again of
    // the same day's figures (from the hub's copies) keeps the moment they were first shown.
    void Filled(const std::string& day);
    // Whether the figures are to be loaded again now, counting down the retry by the seconds; a
    // true answer counts as the newest load, so that it is given once, whatever the load's answer.
    // Never before a first fill.
    bool Due(float seconds);
    // Forgets every fill (a screen that starts over).
    void Clear();

    const std::string& Day() const { return m_day; }

private:
    std::string m_day;
    // Taiwan clock seconds of the last load (0 before the first fill).
    int64_t m_loadedAt { 0 };
    float m_olderWait { 0 };
};
