// The client program on a virtual display against the simulator, driven by real X input to the
// market page's big-K chart of the exchange index: the market menu opens the page frame, its page
// button the chart, which shows the index's minute candles from the simulator's minute history,
// the indicator sub-panel, today's real-time panel from the index stream and the tick list; then
// the day bars with their legend, the full-screen chart and the full-screen real-time panel, and
// back to the normal arrangement; and the index future's night chart outside its session. Each
// stage is kept with the test frames.
#include "tests/support/ClientRoad.h"

#include <gtest/gtest.h>

#include <array>

namespace {

bool Reddish(std::array<int, 3> p) { return p[0] > 150 && p[1] < 120 && p[2] < 120; }
bool Greenish(std::array<int, 3> p) { return p[1] > 120 && p[0] < 110 && p[2] < 110; }
// The average-price line of the real-time panel.
bool LightBlue(std::array<int, 3> p) { return p[0] < 140 && p[1] > 170 && p[2] > 220; }

// The market page at the design size: under the top bar (96) and the index bar (44) the page
// buttons (44 high, 152 wide from x 16), the sub-page area below them.
constexpr int kTabCentreY = 96 + 44 + 22;
constexpr int kBigKButtonX = 16 + 152 + 76;
constexpr int kSubPageTop = 96 + 44 + 44;
// The price chart of the normal arrangement and the real-time panel.
constexpr int kChartLeft = 592, kChartTop = kSubPageTop + 84, kChartRight = 1824, kChartBottom = kSubPageTop + 470;
constexpr int kRealtimeLeft = 80, kRealtimeTop = kSubPageTop + 52, kRealtimeRight = 496, kRealtimeBottom = kSubPageTop + 352;
constexpr int kDayButtonX = 592 + 72 + 36, kTypeButtonY = kSubPageTop + 32;
// The tick list under the real-time panel's figures.
constexpr int kTicksLeft = 16, kTicksTop = 770, kTicksRight = 560, kTicksBottom = 1040;

class ClientBigKRoad : public clienttest::ClientRoad {
protected:
    void SetUp() override
    {
        // A display whose work area gives the window the design size (1920 by 1080).
        display = std::make_unique<VirtualDisplay>("2400x1350x24");
        ClientRoad::SetUp();
    }
    int Coloured(const SavedPicture& picture, int left, int top, int right, int bottom) const
    {
        return Count(picture, X(left), TopY(top), X(right), TopY(bottom), [](Rgb p) { return Reddish(p) || Greenish(p); });
    }
    // The picture once the test holds, kept with the test frames.
    SavedPicture ShotWhen(const std::string& name, const std::function<bool(const SavedPicture&)>& ready)
    {
        SavedPicture picture;
        EXPECT_TRUE(CaptureWindowUntil(window, folder / (name + ".png"), picture, ready))
            << name << "\n" << client->Text();
        KeepFrame(folder / (name + ".png"), name);
        return picture;
    }
    bool ChartShowsCandles(const SavedPicture& shot) const
    {
        return Coloured(shot, kChartLeft, kChartTop, kChartRight, kChartBottom) > 1500;
    }
    // The bright pixels of the tick list's rows.
    int TickListText(const SavedPicture& shot) const
    {
        return Count(shot, X(kTicksLeft), TopY(kTicksTop), X(kTicksRight), TopY(kTicksBottom), Bright);
    }
    int AverageLine(const SavedPicture& shot, int left, int top, int right, int bottom) const
    {
        return Count(shot, X(left), TopY(top), X(right), TopY(bottom), LightBlue);
    }
};

TEST_F(ClientBigKRoad, TheExchangeIndexChartInItsThreeArrangements)
{
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInDemo(sim));

    // The market menu, then the page button of the exchange index's big-K chart.
    ClickPage(196, 72);
    ASSERT_TRUE(WaitFor("market: page 0 shown")) << client->Text();
    ClickPage(kBigKButtonX, kTabCentreY);
    ASSERT_TRUE(WaitFor("market: page 1 shown")) << client->Text();
    // The stream's first records may come after the minute bars: wait for both.
    const SavedPicture minutes = ShotWhen("client_bigk_index_minutes", [&](const SavedPicture& shot) {
        return ChartShowsCandles(shot)
            && AverageLine(shot, kRealtimeLeft, kRealtimeTop, kRealtimeRight, kRealtimeBottom) > 40;
    });
    EXPECT_GT(Coloured(minutes, kRealtimeLeft, kRealtimeTop, kRealtimeRight, kRealtimeBottom), 200)
        << "today's price line and its fill about the previous close";

    // The day bars.
    ClickPage(kDayButtonX, kTypeButtonY);
    ShotWhen("client_bigk_index_days", [&](const SavedPicture& shot) { return ChartShowsCandles(shot); });

    // The full-screen chart (its button right of the period buttons), then the full-screen
    // real-time panel, then the normal arrangement again.
    ClickPage(1748, kTypeButtonY);
    const SavedPicture full = ShotWhen("client_bigk_index_full_chart",
        [&](const SavedPicture& shot) { return Coloured(shot, 80, kChartTop, 560, kChartBottom) > 800; });
    EXPECT_GT(Coloured(full, 80, kChartTop, 560, kChartBottom), 800) << "candles where the real-time column was";
    ClickPage(1648, kTypeButtonY);
    const SavedPicture realtime = ShotWhen("client_bigk_index_full_realtime",
        [&](const SavedPicture& shot) { return AverageLine(shot, 80, kRealtimeTop, 1100, kRealtimeBottom) > 80; });
    EXPECT_GT(AverageLine(realtime, 600, kRealtimeTop, 1100, kRealtimeBottom), 20) << "the real-time panel spans the page";
    ClickPage(1852, kTypeButtonY);
    ShotWhen("client_bigk_index_normal_again", [&](const SavedPicture& shot) { return ChartShowsCandles(shot); });
    Finish();
}

TEST_F(ClientBigKRoad, TheIndexFutureNightChartShowsTheLastNightOutsideItsSession)
{
    // Mid-morning: the night session ended at 05:00; its panel shows that night's line and ticks.
    SimulatorProcess sim({ "--clock", "2025-03-12 10:30", "--clock-rate", "0" });
    ASSERT_TRUE(sim.IsReady());
    ASSERT_NO_FATAL_FAILURE(LogInDemo(sim));
    ClickPage(196, 72);
    ASSERT_TRUE(WaitFor("market: page 0 shown")) << client->Text();
    ClickPage(16 + 4 * 152 + 76, kTabCentreY);
    ASSERT_TRUE(WaitFor("market: page 4 shown")) << client->Text();
    // The night's trades come as one backlog of the whole session after the first quote.
    const SavedPicture night = ShotWhen("client_bigk_future_night", [&](const SavedPicture& shot) {
        return ChartShowsCandles(shot) && AverageLine(shot, kRealtimeLeft, kRealtimeTop, kRealtimeRight, kRealtimeBottom) > 40
            && TickListText(shot) > 300;
    });
    EXPECT_GT(TickListText(night), 300) << "the night's trades in the tick list";
    EXPECT_GT(AverageLine(night, kRealtimeLeft, kRealtimeTop, kRealtimeRight, kRealtimeBottom), 40)
        << "the night's average line across the real-time panel";
    EXPECT_GT(Coloured(night, kRealtimeLeft, kRealtimeTop, kRealtimeRight, kRealtimeBottom), 200)
        << "the night's price line and its fill about the reference";
    // The line spans the night, from 15:00 to 05:00: its right half has it too.
    EXPECT_GT(AverageLine(night, (kRealtimeLeft + kRealtimeRight) / 2, kRealtimeTop, kRealtimeRight, kRealtimeBottom), 15);
    Finish();
}

} // namespace
