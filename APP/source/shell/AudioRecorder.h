#pragma once
// Audio recording and playback, one process-wide player and one recorder, made by their factories
// (the platform's) and deleted by the application shutdown.
//
// A player plays one media address at a time: Play starts it at a rate, Pause and Resume hold and
// continue it, Seek jumps, SetRate changes the speed, Stop ends it. It reports through the two
// callbacks: the progress callback gets the item's length in milliseconds once it is known, the
// data callback a state (PlaybackFailed, PlaybackEnded). Where the platform has no player, or for a
// recorder, the player operations do nothing and the position stays below 0. Main thread only.
#include <functional>
#include <string>

class AudioRecorder {
public:
    using Callback = std::function<void(int value)>;
    // Values of the data callback of a player.
    enum : int { PlaybackFailed = 0, PlaybackEnded = 1 };

    virtual ~AudioRecorder() = default;

    // False: nothing can be recorded.
    virtual bool Start() = 0;
    virtual void Stop() = 0;
    // The file a recording would be written to.
    virtual std::string GetFilePath() = 0;
    // Length of the recording in milliseconds; -1 when there is none.
    virtual int GetDuration() = 0;

    // Starts the address at the rate (1 is normal speed); false when it cannot even be tried.
    virtual bool Play(const std::string& address, float rate)
    {
        (void)address, (void)rate;
        return false;
    }
    virtual void Pause() { }
    virtual void Resume() { }
    virtual void Seek(int milliseconds) { (void)milliseconds; }
    virtual void SetRate(float rate) { (void)rate; }
    // Milliseconds played; below 0 while nothing is loaded. Players also take their pending
    // notices here, so the screen that asks each frame keeps them flowing.
    virtual int GetPosition() { return -1; }
    virtual bool IsPaused() const { return false; }

    void SetCallback(Callback callback) { m_progress = std::move(callback); }
    void SetDataCallback(Callback callback) { m_data = std::move(callback); }
    void NotifyProgress(int value)
    {
        if (m_progress)
            m_progress(value);
    }
    void NotifyData(int value)
    {
        if (m_data)
            m_data(value);
    }

private:
    Callback m_progress;
    Callback m_data;
};

// The process-wide player and recorder; null until created.
AudioRecorder* GetAudioPlayer();
AudioRecorder* GetAudioRecorder();
AudioRecorder* CreateAudioPlayer();
AudioRecorder* CreateAudioRecorder();
// Deletes whichever exists and clears the pointers.
void DeleteAudioRecorders();
