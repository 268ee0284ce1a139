#pragma once
// A frame-driven timer without a thread: its owner calls Update once a frame, and when the time
// gathered since the last firing reaches the interval, OnTimer runs (repeatedly for a repeating
// timer that fell behind, never more often than whole intervals passed).

#include <cstdint>

class IntervalTimer {
public:
    enum : int { ModeOneShot = 0, ModeRepeat = 1 };

    IntervalTimer();
    virtual ~IntervalTimer() = default;

    virtual void Update();
    virtual void Start();
    virtual void Stop();
    virtual void Resume();
    virtual void Pause();

    // Samples the millisecond clock: the time since the previous sample.
    void Tick();

    void SetMode(int mode) { m_mode = mode; }
    void SetInterval(float seconds) { m_interval = seconds; }
    int GetMode() const { return m_mode; }
    float GetInterval() const { return m_interval; }
    float GetRate() const { return m_rate; }
    float GetElapsed() const { return m_elapsed; }
    float GetAccumulated() const { return m_accumulated; }
    bool IsExpired() const { return m_expired; }
    bool IsRunning() const { return m_running; }

protected:
    // True keeps a repeating timer firing.
    virtual bool OnTimer() = 0;

private:
    std::uint32_t m_stamp { 0 };
    float m_rate { 0.0f };
    float m_elapsed { 0.0f };
    int m_mode { ModeOneShot };
    float m_interval { 0.0f };
    float m_accumulated { 0.0f };
    bool m_expired { false };
    bool m_running { false };
};
