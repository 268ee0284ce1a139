// The K-line tab in a stock page frame against the simulator in session: the frame opens 2330, the
// tab it made takes the frame's analysis area, loads its day chain from the services and is walked
// with clicks through the day, week and 5-minute periods, overlays and every function of the day.
// The pictures are kept with the test frames.
#include "tests/app/screens/klinetab/TabOnTheSimulator.h"

#include "Plinth/ui/VC_CheckBox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/klinetab/AnalyseKUI.h"
#include "shell/ColorText.h"
#include "shell/StringPreset.h"

namespace {

class KLineTabOnTheSimulator : public TabOnTheSimulator {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartProduct(0)); }
    // A tap on the period's button (again, should the host drop it), and frames until the tab has
    // the period's bars.
    bool ChoosePeriod(AnalyseKUI& tab, int period)
    {
        // The press is taken in the frame that handles it. A second press soon after the first may
        // be taken as a double click: the next attempt comes well past that interval (40 frames).
        for (int attempt = 0; attempt < 4 && tab.period != period; ++attempt) {
            Click(tab.PeriodButton(period));
            if (tab.period != period)
                Settle(40);
        }
        return tab.period == period && RunUntil([&] { return !tab.bars.empty() && !tab.rebuildRequested; }, 1600);
    }
    // A press and release at the window point, a frame apart.
    void Press(int x, int y)
    {
        context->OnMouseMove(0, x, y);
        context->OnMouseDown(0, x, y);
        context->OnMouseUp(0, x, y);
        Frames(1);
        context->OnMouseMove(0, 1, 1);
        Settle(12);
    }
    // A tap on the strip panel at the entry of the control, pressed again (up to twice more) until
    // it has taken: the headless host drops every other press on these strips.
    void TapStrip(AnalyseKUI& tab, const std::vector<KStripEntry>& strip, const VC_Control* control, const VC_Control* panel,
        const std::function<bool()>& taken)
    {
        for (int attempt = 0; attempt < 3 && !taken(); ++attempt)
            TapOnce(tab, strip, control, panel);
    }
    void TapOnce(AnalyseKUI& tab, const std::vector<KStripEntry>& strip, const VC_Control* control, const VC_Control* panel)
    {
        for (const KStripEntry& entry : strip) {
            if (entry.control != control)
                continue;
            auto* scroll = dynamic_cast<VC_Scrollbar*>(
                panel == tab.Control("BottomPanel") ? tab.Control("ScrollBar2") : tab.Control("ScrollBar3"));
            // The strip scrolled to bring the entry into view, as its arrows would.
            // Room for an arrow at either end: the strip shows only what its arrows leave whole.
            constexpr int kArrowRoom = 64;
            const int shownAt = scroll ? entry.offset - scroll->GetPosition() : entry.offset;
            if (scroll && (shownAt < kArrowRoom || shownAt + entry.width > panel->GetWidth() - kArrowRoom)) {
                scroll->SetPosition(std::clamp(entry.offset - kArrowRoom, 0, scroll->GetMax()));
                // The arrows follow, as after the strip's own scrolling: a strip shows only the
                // controls its arrows leave whole.
                tab.UpdateFunctionArrows();
                tab.UpdateCheckArrows();
            }
            const int x = panel->GetLeft() + entry.offset - (scroll ? scroll->GetPosition() : 0) + 6;
            const int y = panel->GetTop() + panel->GetHeight() / 2;
            Press(x, y);
            return;
        }
        ADD_FAILURE() << "not in the strip";
    }
};

TEST_F(KLineTabOnTheSimulator, DayWeekAndFiveMinuteBarsWithOverlaysAndEveryFunction)
{
    ASSERT_NO_FATAL_FAILURE(OpenFrameWithTokens(false));
    // The tab takes the frame's analysis area in place of the tab shown there, as the frame
    // places its tabs.
    auto* tab = dynamic_cast<AnalyseKUI*>(ShowTab("AnalyseKUI"));
    ASSERT_NE(tab, nullptr);

    // Day bars: the whole day chain from the services, then the rebuild.
    const auto state = [&] {
        std::string text = "countdowns";
        for (int stage = 0; stage < AnalyseKUI::kStageCount; ++stage)
            text += " " + std::to_string(tab->Countdown(stage));
        return text + " day rows " + std::to_string(hub().dayKLineList.Count()) + " visible " + std::to_string(tab->IsVisible());
    };
    ASSERT_TRUE(RunUntil([&] { return tab->bars.size() > 100; }, 1600)) << "the day bars: " << state();
    Settle(8);
    EXPECT_GT(tab->bars.back().ma[0], 0.0f);
    EXPECT_FALSE(tab->priceAxisLabels.empty());
    Save("klinetab_day");

    // Overlays of the check strip: Bollinger, the long averages, SAR and the price-volume profile.
    const VC_Control* checks = tab->Control("CheckPanel");
    for (AnalyseKUI::Check check : { AnalyseKUI::Boll2Check, AnalyseKUI::SarCheck, AnalyseKUI::VolumeCheck, AnalyseKUI::CalendarCheck }) {
        auto* box = tab->CheckBox(check);
        const bool before = box->IsChecked();
        TapStrip(*tab, tab->checkStrip, box, checks, [&] { return box->IsChecked() != before; });
        EXPECT_NE(box->IsChecked(), before) << check;
    }
    Settle(4);
    Save("klinetab_day_overlays");

    // Every function of the day period, through its strip (the strip scrolls to reach the last).
    const VC_Control* strip = tab->Control("BottomPanel");
    for (int function = 1; function <= AnalyseKUI::kGuideFunction; ++function) {
        TapStrip(*tab, tab->functionStrip, tab->FunctionButton(function), strip,
            [&] { return tab->selectedFunction == function; });
        Settle(3);
        EXPECT_EQ(tab->selectedFunction, function);
        Save("klinetab_day_function" + std::to_string(function));
    }

    // The crosshair on a bar of the window, by a double click.
    const VC_Control* chart = tab->Control("ChartPanel");
    const int cx = chart->GetLeft() + chart->GetWidth() / 3, cy = chart->GetTop() + chart->GetHeight() / 2;
    context->OnMouseMove(0, cx, cy);
    context->OnPrimaryDoubleClick(0, cx, cy);
    Settle(3);
    EXPECT_TRUE(tab->crosshairShown);
    Save("klinetab_day_crosshair");
    context->OnPrimaryDoubleClick(0, cx, cy);
    tab->SelectFunction(tab->FunctionButton(3));

    // Week bars with the MACD panel kept.
    ASSERT_TRUE(ChoosePeriod(*tab, AnalyseKUI::Week)) << "the week bars: period " << tab->period << ", "
                                                      << tab->bars.size() << " bars, rebuild " << tab->rebuildRequested
                                                      << ", " << state();
    Settle(8);
    EXPECT_EQ(tab->period, AnalyseKUI::Week);
    EXPECT_EQ(tab->selectedFunction, 3);
    Save("klinetab_week");

    // Five-minute bars.
    ASSERT_TRUE(ChoosePeriod(*tab, AnalyseKUI::Min5)) << "the 5-minute bars";
    Settle(8);
    EXPECT_EQ(tab->bars.back().dateLabel2.size(), 16u);
    EXPECT_FALSE(tab->Control("RestoreButton")->IsVisible());
    Save("klinetab_5min");
}

TEST_F(KLineTabOnTheSimulator, TheNewestDayBarFollowsTheLiveQuoteWhateverTheComputersClockSays)
{
    // The computer's clock an hour and more behind the exchange's: the trades of the session are
    // live all the same, and the header follows them.
    ASSERT_NO_FATAL_FAILURE(OpenFrameWithTokens(false));
    TaiwanClock::Freeze(TaiwanMoment(8, 10));
    // The technical tab of the page frame (the K-line tab with the book and the flows).
    auto* tab = dynamic_cast<AnalyseKUI*>(ShowTab("AnalyseKlineUI"));
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(RunUntil([&] { return tab->bars.size() > 100 && !tab->rebuildRequested; }, 1600)) << "the day bars";
    ASSERT_TRUE(RunUntil([&] { return frame->totalVolume > 0; })) << "the quote";
    Settle(8);
    // The newest bar's close, volume and the day's total its volume line shows.
    const auto newest = [&] {
        return std::tuple { tab->bars.back().close, tab->bars.back().volume, tab->bars.back().volumeCopy };
    };
    const auto quoted = [&] {
        return std::tuple { static_cast<float>(frame->lastPrice), frame->totalVolume, frame->totalVolume };
    };
    ASSERT_GT(frame->totalVolume, 0);
    EXPECT_EQ(newest(), quoted()) << "the tab opens on the quote";
    const auto opened = newest();

    // The market moves on a quarter of an hour: the quote moves, and the newest bar with it.
    ASSERT_EQ(sim->Control("clock", R"({"time":"2025-03-12 10:45:00","rate":0})"), 200);
    ASSERT_TRUE(RunUntil([&] { return frame->totalVolume > std::get<1>(opened); }, 400)) << "the quote moved";
    // The quarter's trades may come in more than one message: the bar follows the last.
    EXPECT_TRUE(RunUntil([&] { return newest() == quoted(); }));
    EXPECT_EQ(newest(), quoted());
    EXPECT_NE(newest(), opened);

    // A computer whose calendar is off by days: the trades the exchange sends in its session are
    // live all the same.
    TaiwanClock::Freeze(TaiwanMoment(20, 0) + 2 * 86400);
    const auto before = newest();
    ASSERT_EQ(sim->Control("clock", R"({"time":"2025-03-12 11:00:00","rate":0})"), 200);
    ASSERT_TRUE(RunUntil([&] { return frame->totalVolume > std::get<1>(before); }, 400)) << "the quote moved";
    EXPECT_TRUE(RunUntil([&] { return newest() == quoted(); }));
    EXPECT_EQ(newest(), quoted());
    ASSERT_EQ(sim->Control("clock", R"({"time":"2025-03-12 10:30:00","rate":0})"), 200);
}

} // namespace
