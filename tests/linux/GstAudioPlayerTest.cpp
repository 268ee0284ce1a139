// The desktop's audio player over GStreamer's playbin, playing short generated WAV files into a
// sink that keeps time without a sound device: the address policy, the length reported once, the
// end, pause and rate, seeking, and an item that is not audio. Playback runs on the pipeline's own
// clock, so these tests wait for it in real time (well under two seconds each).
#include "linux/GstAudioPlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A mono 16-bit 8 kHz WAV file of a tone lasting the given milliseconds.
void WriteTone(const fs::path& path, int milliseconds)
{
    constexpr int kRate = 8000;
    // Multiplying first keeps short lengths exact: 400 ms gives 8000 * 400 / 1000 = 3200 samples.
    // The product must fit an int, so a tone can last about 268 seconds at most.
    const int samples = kRate * milliseconds / 1000;
    std::vector<int16_t> data(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i)
        data[static_cast<std::size_t>(i)] = static_cast<int16_t>(8000.0 * std::sin(2.0 * 3.14159265 * 440.0 * i / kRate));
    // The bytes go out as they lie in memory, which is the order WAV wants on a little-endian
    // machine.
    const auto put32 = [](std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto put16 = [](std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream out(path, std::ios::binary);
    const uint32_t bytes = static_cast<uint32_t>(samples * 2);
    out.write("RIFF", 4);
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of the
    // data header make 36, so 400 ms of sound gives 36 + 6400 = 6436.
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    // Sixteen bytes of format follow: PCM, one channel, the rate, bytes a second, bytes a frame
    // and bits a sample. They must agree with each other and with the data for the length to come
    // out right.
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    out.write(reinterpret_cast<const char*>(data.data()), bytes);
}

class GstPlayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip here leaves out the test body, but TearDown still runs, with a null player and an
        // empty folder path.
        if (!GstAudioPlayer::IsAvailable())
            GTEST_SKIP() << "GStreamer's playbin is needed";
        // The process id keeps test programs running side by side out of each other's files.
        m_folder = fs::temp_directory_path() / ("quorvex-audio-" + std::to_string(getpid()));
        fs::create_directories(m_folder);
        // The tests play local files, which the player's own policy never allows.
        player = std::make_unique<GstAudioPlayer>("fakesink", [](const std::string& address) {
            return address.rfind("file:///", 0) == 0;
        });
        player->SetCallback([this](int milliseconds) { lengths.push_back(milliseconds); });
        player->SetDataCallback([this](int state) { states.push_back(state); });
    }
    void TearDown() override
    {
        // The player goes first: its callbacks write to the lists, which are declared after it and
        // would otherwise be destroyed before it.
        player.reset();
        fs::remove_all(m_folder);
    }
    std::string Tone(const char* name, int milliseconds)
    {
        const fs::path path = m_folder / name;
        WriteTone(path, milliseconds);
        return "file://" + path.string();
    }
    // Asks for the position, as the screen does every frame, until the test holds or time runs out.
    bool PollUntil(const std::function<bool()>& test, int milliseconds = 3000)
    {
        const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
        while (Clock::now() < end) {
            // Read before the test runs, so that a condition on last sees this turn's position.
            last = player->GetPosition();
            if (test())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    std::unique_ptr<GstAudioPlayer> player;
    std::vector<int> lengths;
    std::vector<int> states;
    // Starts at -1, the value GetPosition gives when nothing plays.
    int last { -1 };

private:
    fs::path m_folder;
};

TEST(GstAudioPlayerPolicy, OnlyHttpsAddressesWithAHostArePlayed)
{
    struct Case {
        const char* address;
        bool playable;
    } cases[] = {
        { "https://127.0.0.1:47443/files/media/a.mp3", true },
        { "https://media.example.com/a.mp3", true },
        { "http://media.example.com/a.mp3", false },
        { "file:///etc/passwd", false },
        { "https:///a.mp3", false },
        { "", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(GstAudioPlayer::IsPlayableAddress(c.address), c.playable) << c.address;
    // Built without a policy of its own, so the default one has to refuse the local file.
    GstAudioPlayer player("fakesink");
    EXPECT_FALSE(player.Play("file:///etc/passwd", 1.0f));
    EXPECT_EQ(player.GetPosition(), -1);
}

TEST_F(GstPlayer, PlaysReportsTheLengthOnceAndTellsTheEnd)
{
    ASSERT_TRUE(player->Play(Tone("short.wav", 400), 2.0f));
    ASSERT_TRUE(PollUntil([&] { return !lengths.empty(); }));
    EXPECT_NEAR(lengths[0], 400, 20);
    ASSERT_TRUE(PollUntil([&] { return !states.empty(); }));
    // Comparing the whole list also catches a second end or a failure reported beside it.
    EXPECT_EQ(states, (std::vector<int> { AudioRecorder::PlaybackEnded }));
    // Checked after the end, so that a repeat at any time during playback would count.
    EXPECT_EQ(lengths.size(), 1u) << "once an item";
    EXPECT_EQ(player->GetPosition(), -1) << "ended: nothing plays";
}

TEST_F(GstPlayer, PauseHoldsThePositionAndTheRateSpeedsItUp)
{
    ASSERT_TRUE(player->Play(Tone("long.wav", 3000), 1.0f));
    // Waits for real progress, so that the pause stops a moving position and not one still at the
    // start.
    ASSERT_TRUE(PollUntil([&] { return !lengths.empty() && last >= 100; }));
    player->Pause();
    EXPECT_TRUE(player->IsPaused());
    const int held = player->GetPosition();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Playing on through the 200 ms sleep would move the position far beyond the 30 ms allowed.
    EXPECT_NEAR(player->GetPosition(), held, 30);

    player->Resume();
    player->SetRate(2.0f);
    // Measuring starts once the position has moved past the held one, which keeps the delay of
    // resuming out of the result.
    ASSERT_TRUE(PollUntil([&] { return last > held + 20; }));
    const int from = last;
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const int played = player->GetPosition() - from;
    const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    // For 300 ms of wall time the position must advance by more than 450 ms: normal speed gives
    // about 300, double speed about 600.
    EXPECT_GT(played, static_cast<int>(wall * 3 / 2)) << "twice the speed, give or take";

    // This leaves 500 ms of the tone, about 250 ms at double rate, for a poll to see the position
    // before the end turns it into -1.
    player->Seek(2500);
    ASSERT_TRUE(PollUntil([&] { return last >= 2500; }, 1000));
    player->Stop();
    EXPECT_EQ(player->GetPosition(), -1);
}

TEST_F(GstPlayer, AnItemThatIsNotAudioFails)
{
    const std::string address = Tone("noise.wav", 100);
    std::ofstream(address.substr(7), std::ios::binary | std::ios::trunc) << "this is not a sound file at all";
    // The result is not checked, because the failure is expected through the data callback.
    player->Play(address, 1.0f);
    ASSERT_TRUE(PollUntil([&] { return !states.empty(); }));
    EXPECT_EQ(states, (std::vector<int> { AudioRecorder::PlaybackFailed }));
    EXPECT_EQ(player->GetPosition(), -1);
}

} // namespace
