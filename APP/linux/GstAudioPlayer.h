#pragma once
// The audio player of the Linux desktop: GStreamer's playbin when the build has GStreamer and the
// system has the playbin element, else a player that plays nothing (Play answers false). Notices of
// the pipeline (length known, failure, end) are taken from its bus on the main thread whenever the
// position is asked for, which the player screen does every frame.
//
// Only addresses the policy accepts are played: by default https (and http or file nowhere), so a
// server's media address cannot make the player read the user's files.
#include "shell/AudioRecorder.h"

#include <functional>
#include <memory>
#include <string>

class GstAudioPlayer : public AudioRecorder {
public:
    using AddressPolicy = std::function<bool(const std::string& address)>;

    // audioSink: a GStreamer element to play into ("fakesink" for tests); empty for the desktop's.
    explicit GstAudioPlayer(std::string audioSink = {}, AddressPolicy policy = {});
    ~GstAudioPlayer() override;

    // Whether this build and system can play at all.
    static bool IsAvailable();
    // https URLs with a host; the default policy.
    static bool IsPlayableAddress(const std::string& address);

    bool Start() override { return false; }
    void Stop() override;
    std::string GetFilePath() override { return {}; }
    int GetDuration() override { return m_duration; }

    bool Play(const std::string& address, float rate) override;
    void Pause() override;
    void Resume() override;
    void Seek(int milliseconds) override;
    void SetRate(float rate) override;
    int GetPosition() override;
    bool IsPaused() const override { return m_paused; }

    float GetRate() const { return m_rate; }

private:
    struct Pipeline;

    void PollBus();
    // Moves playback to the position at the current rate.
    void ApplyRate(long long positionNs);

    std::string m_audioSink;
    AddressPolicy m_policy;
    std::unique_ptr<Pipeline> m_pipeline;
    float m_rate { 1.0f };
    int m_duration { -1 };
    bool m_loaded { false };
    bool m_paused { false };
    bool m_prerolled { false };
    bool m_ended { false };
};
