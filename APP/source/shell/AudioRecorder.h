#pragma once
// Audio recording and playback. The desktop build records and plays nothing (screens that need media
// use the web view); the player and the recorder exist only once their factories have run, and the
// application shutdown deletes them.
#include <functional>
#include <string>

class AudioRecorder {
public:
    using Callback = std::function<void(int value)>;

    virtual ~AudioRecorder() = default;

    // False: nothing can be recorded.
    virtual bool Start() = 0;
    virtual void Stop() = 0;
    // The file a recording would be written to.
    virtual std::string GetFilePath() = 0;
    // Length of the recording in milliseconds; -1 when there is none.
    virtual int GetDuration() = 0;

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
