#pragma once
// The audio player of the information pages, over the main frame's content area: a track with the
// progress and a seek strip, the elapsed and total time, play and pause, and a rate button that
// cycles 0.5x to 2x while playing. Playback is the platform's process-wide audio player
// (AudioRecorder.h), which reports the item's length (UI message 31) and a failure (129 with 0).
//
// Give it the item with SetMedia before showing it; showing starts playback at normal speed and
// hiding stops it. Escape returns to the information page when that opened it, else fades back to
// the owner.
#include "ui/CustomUI.h"

#include <array>
#include <string>

class AudioRecorder;
class VC_Button;
class VC_Label;

class PlayAudioUI : public CustomUI {
public:
    static constexpr std::array<float, 7> kRates { 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f };
    static constexpr int kNormalRateIndex = 2;

    std::string GetClassName() const override { return "PlayAudioUI"; }
    UI* CreateInstance() const override { return new PlayAudioUI(); }
    std::string GetLayoutFileName() const override { return "ui/playaudioui.xml"; }

    // The item: its address, the name and date shown, and which of the four photos (0 to 3) stands
    // beside it.
    void SetMedia(const std::string& address, const std::string& name, const std::string& date, int photo);

    void OnPlayPause();
    void OnRate();
    // A click on the seek strip at x, in the strip's own coordinates.
    void OnSeekAt(int x);

    // "HH:MM:SS" of whole seconds.
    static std::string ClockText(int seconds);
    // "x" and the rate as a short number: "x0.75", "x1", "x2".
    static std::string RateCaption(float rate);

    float GetRate() const { return m_rate; }
    int GetRateIndex() const { return m_rateIndex; }
    float GetPosition() const { return m_position; }
    int GetDuration() const { return m_duration; }
    const std::string& GetAddress() const { return m_address; }

protected:
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool shown) override;
    void OnEvent(const UiMessage& message, bool& handled) override;
    void OnResize(int width, int height) override;

private:
    // The platform player, made on first use; null where the platform has none.
    static AudioRecorder* Player();
    void PaintProgress();
    void FitToContent();
    bool IsPlaying() const;

    VC_Control* m_bgPanel { nullptr };
    VC_Control* m_maskPanel { nullptr };
    VC_Control* m_trackBasePanel { nullptr };
    VC_Control* m_trackPanel { nullptr };
    VC_Control* m_trackControlPanel { nullptr };
    VC_Label* m_mainLabel { nullptr };
    VC_Label* m_titleLabel { nullptr };
    VC_Label* m_minLabel { nullptr };
    VC_Label* m_maxLabel { nullptr };
    VC_Label* m_nameLabel { nullptr };
    VC_Label* m_dateLabel { nullptr };
    std::array<VC_Control*, 4> m_photoPanels {};
    VC_Control* m_typeButton { nullptr };
    VC_Button* m_playPauseButton { nullptr };
    VC_Button* m_rateButton { nullptr };
    VC_Control* m_scrollBar { nullptr };

    std::string m_address;
    float m_position { 0 };
    int m_duration { 0 };
    float m_seekTarget { -1.0f };
    float m_rate { 1.0f };
    int m_rateIndex { kNormalRateIndex };
};
