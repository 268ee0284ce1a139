// The audio and video players over a platform player that remembers what it is asked: playback
// started on show and stopped on hide, the length and the clock texts, play and pause, the rate
// button that sets the player's rate, seeking on the track, a failure; the video started on the
// first frame, its error box and Escape.
#include "tests/app/screens/dialogs/DialogFixture.h"
#include "tests/app/screens/dialogs/FakePlatform.h"

#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Label.h"
#include "screens/dialogs/PlayAudioUI.h"
#include "screens/dialogs/PlayVideoUI.h"
#include "shell/StringPreset.h"
#include "shell/UiMessagePost.h"

namespace {

constexpr const char* kAudio = "https://127.0.0.1:47443/files/files/media/morning.mp3";

class MediaPlayers : public DialogFixture {
protected:
    PlayAudioUI* ShowAudio()
    {
        auto* player = LoadUnderOwner<PlayAudioUI>();
        player->SetMedia(kAudio, "早盤解析", "2025/03/12", 2);
        player->SetActive(true);
        Frames(2);
        return player;
    }
    std::string Caption(UI& screen, const char* name) { return ControlOf<VC_Label>(screen, name)->GetCaption(); }
    VC_Button* Button(UI& screen, const char* name) { return ControlOf<VC_Button>(screen, name); }

    FakePlatform platform;
};

TEST_F(MediaPlayers, ShowingPlaysTheItemAtNormalSpeedAndTheLengthEnablesPlayPause)
{
    PlayAudioUI* player = ShowAudio();
    EXPECT_EQ(platform.audio.played, (std::vector<std::string> { kAudio }));
    EXPECT_EQ(platform.audio.rates, (std::vector<float> { 1.0f }));
    EXPECT_EQ(Caption(*player, "NameLabel"), "早盤解析");
    for (int photo = 0; photo < 4; ++photo)
        EXPECT_EQ(ControlOf(*player, "PhotoPanel" + std::to_string(photo))->IsVisible(), photo == 2) << photo;
    VC_Button* playPause = Button(*player, "PlayPauseButton");
    EXPECT_FALSE(playPause->IsEnabled());
    EXPECT_EQ(Caption(*player, "MaxLabel"), "00:00:00");

    // The player knows the length (1 h 2 min 5 s) once the item plays.
    platform.audio.position = 0;
    platform.audio.NotifyProgress(3725000);
    Frames(1);
    EXPECT_EQ(player->GetDuration(), 3725000);
    EXPECT_EQ(Caption(*player, "MaxLabel"), "01:02:05");
    EXPECT_TRUE(playPause->IsEnabled());
    EXPECT_TRUE(playPause->IsDown()) << "playing";

    platform.audio.position = 65500;
    Frames(1);
    EXPECT_EQ(Caption(*player, "MinLabel"), "00:01:05");
    EXPECT_FLOAT_EQ(player->GetPosition(), 65.5f);
    Save("audio_player");

    // Nothing loaded any more: the button is released.
    platform.audio.position = -1;
    Frames(1);
    EXPECT_FALSE(playPause->IsDown());
    EXPECT_EQ(player->GetPosition(), 0.0f);

    player->SetVisible(false);
    EXPECT_EQ(platform.audio.stops, 1);
    EXPECT_EQ(player->GetDuration(), 0);
}

TEST_F(MediaPlayers, TheRateButtonCyclesAndSetsThePlayersRateOnlyWhilePlaying)
{
    PlayAudioUI* player = ShowAudio();
    platform.audio.NotifyProgress(60000);
    platform.audio.position = 1000;
    Frames(1);
    VC_Button* rate = Button(*player, "RateButton");
    EXPECT_EQ(rate->GetCaption(), "x1");
    const char* captions[] = { "x1.25", "x1.5", "x1.75", "x2", "x0.5", "x0.75", "x1" };
    for (const char* caption : captions) {
        Click(rate);
        EXPECT_EQ(rate->GetCaption(), caption);
    }
    EXPECT_EQ(platform.audio.rates,
        (std::vector<float> { 1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 0.5f, 0.75f, 1.0f }));

    // Paused: the button stays as it is.
    Click(Button(*player, "PlayPauseButton"));
    EXPECT_EQ(platform.audio.pauses, 1);
    EXPECT_FALSE(Button(*player, "PlayPauseButton")->IsDown());
    Click(rate);
    EXPECT_EQ(rate->GetCaption(), "x1");
    EXPECT_EQ(platform.audio.rates.size(), 8u);
    Click(Button(*player, "PlayPauseButton"));
    EXPECT_EQ(platform.audio.resumes, 1);

    // Showing again starts at normal speed.
    player->SetVisible(false);
    player->SetActive(true);
    Frames(1);
    EXPECT_EQ(rate->GetCaption(), "x1");
    EXPECT_EQ(platform.audio.rates.back(), 1.0f);
}

TEST_F(MediaPlayers, ATapOnTheTrackSeeksInProportionAndAFailureIsSaid)
{
    PlayAudioUI* player = ShowAudio();
    platform.audio.NotifyProgress(200000);
    platform.audio.position = 0;
    Frames(1);
    VC_Control* track = ControlOf(*player, "TrackControlPanel");
    Click(track);
    ASSERT_EQ(platform.audio.seeks.size(), 1u);
    EXPECT_NEAR(platform.audio.seeks[0], 100000, 200000 / track->GetWidth() + 1);

    platform.audio.NotifyData(AudioRecorder::PlaybackFailed);
    Frames(2);
    EXPECT_EQ(ShownBy(*player).text, GetString(1052));
}

TEST_F(MediaPlayers, AnItemThatCannotStartIsSaid)
{
    platform.audio.playable = false;
    PlayAudioUI* player = ShowAudio();
    Frames(1);
    EXPECT_EQ(ShownBy(*player).text, GetString(1052));
}

TEST_F(MediaPlayers, TheVideoStartsOnTheFirstFrameAndItsErrorHidesTheScreen)
{
    auto* video = LoadUnderOwner<PlayVideoUI>();
    video->SetMedia("https://127.0.0.1:47443/files/files/media/lesson.mp4");
    video->SetActive(true);
    EXPECT_TRUE(platform.video.played.empty()) << "not before the first frame";
    Frames(2);
    EXPECT_EQ(platform.video.played, (std::vector<std::string> { "https://127.0.0.1:47443/files/files/media/lesson.mp4" }));
    EXPECT_TRUE(video->IsStarted());
    const VC_Control* background = ControlOf(*video, "BgPanel");
    EXPECT_EQ(platform.web->bounds.left, background->GetLeft());
    EXPECT_EQ(platform.web->bounds.Width(), background->GetWidth());

    BroadcastUiTextMessage(EventVideoError, "影片格式不支援", 0);
    Frames(2);
    EXPECT_EQ(ShownBy(*video).text, "影片格式不支援");
    EXPECT_FALSE(platform.video.IsOpen()) << "the player's window would cover the box";
    CloseBox();
    EXPECT_FALSE(video->IsVisible());

    // The user closing the player's window goes back like Escape: the screen hides.
    video->SetActive(true);
    Frames(2);
    platform.video.ClosedOutside();
    Frames(2);
    EXPECT_FALSE(video->IsVisible());
}

} // namespace
