/*
 * Plays one audio item on the process-wide player and draws its progress. SetMedia stores the
 * address, OnShow starts playback, and the two player callbacks broadcast UI messages that come
 * back to OnEvent, where the length fills m_duration and unlocks the play button. Update polls the
 * position, and PaintProgress turns position and duration into a bar width. The play button's down
 * state doubles as the playing flag. m_position is in seconds but m_duration is in milliseconds,
 * so code that combines them has to convert.
 */
#include "screens/dialogs/PlayAudioUI.h"

#include "Plinth/ui/LayoutProject.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/dialogs/CMessageBoxUI.h"
#include "shell/AudioRecorder.h"
#include "shell/StringPreset.h"
#include "shell/UiMessagePost.h"
#include "ui/MainFrameAccess.h"
#include "ui/MainFrameHost.h"
#include "ui/ScreenControls.h"
#include "ui/ScreenEvents.h"

#include <algorithm>
#include <cstdio>

namespace {

// Compared with the owner's GetClassName and also passed to OpenPageByClassName, so it has to
// equal that page's class name exactly.
constexpr const char* kInformationPage = "InformationPageFrameUI";
constexpr int kCannotPlayText = 1052;

MainFrameHost* Frame()
{
    return GetMainFrameHost();
}

} // namespace

// OnShow goes through here so that a player can be made before Play; the other methods call
// GetAudioPlayer and do without one when it returns null.
AudioRecorder* PlayAudioUI::Player()
{
    AudioRecorder* player = GetAudioPlayer();
    return player ? player : CreateAudioPlayer();
}

void PlayAudioUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_maskPanel = BindControl(*this, "MaskPanel");
    m_trackBasePanel = BindControl(*this, "TrackBasePanel");
    m_trackPanel = BindControl(*this, "TrackPanel");
    m_trackControlPanel = BindControl(*this, "TrackControlPanel");
    m_mainLabel = BindControlAs<VC_Label>(*this, "MainLabel");
    m_titleLabel = BindControlAs<VC_Label>(*this, "TitleLabel");
    m_minLabel = BindControlAs<VC_Label>(*this, "MinLabel");
    m_maxLabel = BindControlAs<VC_Label>(*this, "MaxLabel");
    m_nameLabel = BindControlAs<VC_Label>(*this, "NameLabel");
    m_dateLabel = BindControlAs<VC_Label>(*this, "DateLabel");
    for (std::size_t i = 0; i < m_photoPanels.size(); ++i)
        m_photoPanels[i] = BindControl(*this, "PhotoPanel" + std::to_string(i));
    m_typeButton = BindControl(*this, "TypeButton");
    m_playPauseButton = BindControlAs<VC_Button>(*this, "PlayPauseButton");
    m_rateButton = BindControlAs<VC_Button>(*this, "RateButton");
    m_scrollBar = BindControl(*this, "ScrollBar");
    if (m_trackBasePanel) {
        // The handlers are copied, changed and written back, so those set earlier on the panel,
        // other than OnPaint, stay in place.
        ControlHandlers handlers = m_trackBasePanel->GetHandlers();
        handlers.OnPaint = [this](VC_Control*) { PaintProgress(); };
        m_trackBasePanel->SetHandlers(handlers);
    }
    if (m_trackControlPanel) {
        ControlHandlers handlers = m_trackControlPanel->GetHandlers();
        handlers.OnMouseDown = [this](VC_Control*, int button, int x, int) {
            if (button == 0)
                OnSeekAt(x);
        };
        m_trackControlPanel->SetHandlers(handlers);
    }
    OnControlClick(m_playPauseButton, [this](VC_Control*) { OnPlayPause(); });
    OnControlClick(m_rateButton, [this](VC_Control*) { OnRate(); });
    context.anchor = GetLayout().FindObject("BgPanel");
    CMessageBoxUI::CreateFor(*this, context);
}

// Starts nothing: Play reads the address in the next OnShow, so a call while the screen is visible
// changes the texts and the photo but not the sound. A photo outside 0 to 3 matches no panel and
// hides all four.
void PlayAudioUI::SetMedia(const std::string& address, const std::string& name, const std::string& date, int photo)
{
    m_address = address;
    if (m_nameLabel)
        m_nameLabel->SetCaption(name);
    if (m_dateLabel)
        m_dateLabel->SetCaption(date);
    for (std::size_t i = 0; i < m_photoPanels.size(); ++i)
        ShowControl(m_photoPanels[i], static_cast<int>(i) == photo);
    m_seekTarget = -1.0f;
}

void PlayAudioUI::FitToContent()
{
    if (!m_bgPanel)
        return;
    // The panel's own size is the fallback when there is no main frame to supply the content area.
    Rect content { 0, 0, m_bgPanel->GetWidth(), m_bgPanel->GetHeight() };
    if (MainFrameAccess* frame = GetMainFrame())
        frame->GetContentRect(content, 1);
    SetClientSize(content.right - content.left, content.bottom - content.top);
}

void PlayAudioUI::OnShow(bool shown)
{
    AudioRecorder* player = Player();
    if (!shown) {
        if (player) {
            player->Stop();
            player->SetCallback(nullptr);
            player->SetDataCallback(nullptr);
        }
        // With m_duration at 0, OnSeekAt and PaintProgress do nothing until the next item has
        // reported its length.
        m_position = 0;
        m_duration = 0;
        return;
    }
    if (MainFrameHost* frame = Frame()) {
        frame->SetTitle(m_mainLabel ? m_mainLabel->GetCaption() : std::string());
        frame->ShowBottomBar(false);
    }
    FitToContent();
    AttachListScroller(dynamic_cast<VC_Scrollbar*>(m_scrollBar));
    for (VC_Label* label : { m_minLabel, m_maxLabel }) {
        if (label)
            label->SetCaption(ClockText(0));
    }
    // Stays locked until EventMediaLength arrives, since before that there is nothing to pause or
    // resume.
    if (m_playPauseButton) {
        m_playPauseButton->SetDown(false);
        m_playPauseButton->SetEnabled(false);
    }
    m_seekTarget = -1.0f;
    m_position = 0;
    // Rate and index must agree: kRates[2] is 1.0, and OnRate steps on from the index, not from
    // the rate.
    m_rate = 1.0f;
    m_rateIndex = kNormalRateIndex;
    if (m_rateButton)
        m_rateButton->SetCaption(RateCaption(m_rate));
    if (!player)
        return;
    // The player reports from the main thread; the messages reach every window's player screen.
    player->SetCallback([](int milliseconds) { BroadcastUiMessage(EventMediaLength, milliseconds, 0); });
    player->SetDataCallback([](int state) { BroadcastUiMessage(EventMediaPlayback, state, 0); });
    // An immediate failure is sent as the same message as a later one, so OnEvent shows the error
    // box for both.
    if (!player->Play(m_address, m_rate))
        BroadcastUiMessage(EventMediaPlayback, AudioRecorder::PlaybackFailed, 0);
}

// Reads the button, not the player, so whatever turns the button (the user, Update, a length
// message) also decides whether OnRate accepts a click.
bool PlayAudioUI::IsPlaying() const
{
    return m_playPauseButton && m_playPauseButton->IsDown();
}

void PlayAudioUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (!IsVisible())
        return;
    AudioRecorder* player = GetAudioPlayer();
    const int milliseconds = player ? player->GetPosition() : -1;
    // A missing player is treated like a negative position: the button comes up and the progress
    // returns to the start.
    if (milliseconds < 0) {
        if (m_playPauseButton)
            m_playPauseButton->SetDown(false);
        m_position = 0;
        return;
    }
    // Milliseconds become fractional seconds for the bar and whole seconds for the label: 90500
    // gives 90.5 and "00:01:30".
    m_position = static_cast<float>(milliseconds) / 1000.0f;
    if (m_minLabel)
        m_minLabel->SetCaption(ClockText(milliseconds / 1000));
    if (m_seekTarget >= 0 && m_seekTarget <= m_position && IsPlaying()) {
        m_playPauseButton->SetDown(false);
        player->Pause();
    }
}

void PlayAudioUI::OnPlayPause()
{
    AudioRecorder* player = GetAudioPlayer();
    if (!player || !m_playPauseButton)
        return;
    // The button has already turned: down means the user wants it playing.
    if (m_playPauseButton->IsDown())
        player->Resume();
    else
        player->Pause();
}

void PlayAudioUI::OnRate()
{
    if (!IsPlaying())
        return;
    // Wraps after the last rate: index 2 (1.0) goes to 3 (1.25), and index 6 (2.0) goes back to 0
    // (0.5).
    m_rateIndex = (m_rateIndex + 1) % static_cast<int>(kRates.size());
    m_rate = kRates[static_cast<std::size_t>(m_rateIndex)];
    if (m_rateButton)
        m_rateButton->SetCaption(RateCaption(m_rate));
    if (AudioRecorder* player = GetAudioPlayer())
        player->SetRate(m_rate);
}

void PlayAudioUI::OnSeekAt(int x)
{
    AudioRecorder* player = GetAudioPlayer();
    const int width = m_trackControlPanel ? m_trackControlPanel->GetWidth() : 0;
    if (!player || width <= 0 || m_duration <= 0)
        return;
    // The click's share of the strip becomes the same share of the item: x 150 on a strip 600 wide
    // with 200000 ms seeks to 50000. The product is taken in long long because 1200 times a
    // two-hour item's 7200000 ms would not fit a 32-bit int.
    const long long target = static_cast<long long>(std::clamp(x, 0, width)) * m_duration / width;
    player->Seek(static_cast<int>(target));
}

void PlayAudioUI::PaintProgress()
{
    if (!m_trackPanel || m_position < 0 || m_duration <= 0)
        return;
    const int width = m_trackPanel->GetWidth();
    // Seconds are scaled to milliseconds before dividing: 30 s of 120000 ms is 0.25, so a panel
    // 400 wide is painted 100 wide. The clamp keeps a position past the reported length from
    // overrunning the track.
    const float share = std::clamp(m_position * 1000.0f / static_cast<float>(m_duration), 0.0f, 1.0f);
    m_trackPanel->SetWidth(static_cast<int>(static_cast<float>(width) * share));
    m_trackPanel->Paint();
    // The full width must come back after painting, because the next paint measures the panel
    // again and would otherwise shrink the bar further each time.
    m_trackPanel->SetWidth(width);
}

void PlayAudioUI::OnEvent(const UiMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    switch (message.id) {
    case EventGoBack: {
        UI* owner = GetOwner();
        MainFrameHost* frame = Frame();
        if (owner && owner->GetClassName() == kInformationPage && frame)
            frame->OpenPageByClassName(kInformationPage, true, {});
        else
            FadeOutToParent();
        handled = true;
        return;
    }
    case EventMediaLength:
        // A length below 1 leaves the screen as it was, though the message still counts as
        // handled; this also keeps zero out of the divisions by m_duration.
        if (message.param1 >= 1) {
            m_duration = static_cast<int>(message.param1);
            if (m_maxLabel)
                m_maxLabel->SetCaption(ClockText(m_duration / 1000));
            if (m_minLabel)
                m_minLabel->SetCaption(ClockText(0));
            if (m_playPauseButton) {
                m_playPauseButton->SetEnabled(true);
                // The length comes once the item plays: the button shows it playing.
                m_playPauseButton->SetDown(true);
            }
            m_position = 0;
        }
        handled = true;
        return;
    case EventMediaState:
        handled = true;
        return;
    case EventMediaPlayback:
        if (message.param1 == AudioRecorder::PlaybackFailed) {
            ShowMessageBox(GetString(kCannotPlayText), "err", MessageBoxRequest::ButtonsOk, 0, true);
            m_seekTarget = -1.0f;
        }
        handled = true;
        return;
    default:
        break;
    }
    CustomUI::OnEvent(message, handled);
}

void PlayAudioUI::OnResize(int width, int height)
{
    CustomUI::OnResize(width, height);
}

std::string PlayAudioUI::ClockText(int seconds)
{
    seconds = std::max(seconds, 0);
    char text[32];
    // Division and remainder run left to right, so 3725 gives 1 hour, 62 % 60 = 2 minutes and 5
    // seconds: "01:02:05".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

std::string PlayAudioUI::RateCaption(float rate)
{
    char text[16];
    std::snprintf(text, sizeof text, "x%g", static_cast<double>(rate));
    return text;
}
