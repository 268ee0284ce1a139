// The swing-band tab in a stock page frame of the Tav product against the simulator in session:
// the 30-minute history, the product's 30-minute EMA and its long/short marks come from the
// services, and a history refused for its expired token comes at once with a new one. The pictures
// are kept with the test frames.
#include "tests/app/screens/klinetab/TabOnTheSimulator.h"

#include "Plinth/ui/VC_Listbox.h"
#include "data/DataSetReplies.h"
#include "data/StrategyListFill.h"
#include "screens/klinetab/AnalyseKlineUI.h"
#include "screens/klinetab/AnalyseTavWavebandUI.h"
#include "stream/SubscriptionHub.h"

#include <algorithm>

namespace {

class WavebandOnTheSimulator : public TabOnTheSimulator {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartProduct(2)); }
    static bool Marked(const AnalyseTavWavebandUI& tab)
    {
        return std::any_of(tab.bars.begin(), tab.bars.end(), [](const WavebandBarRecord& bar) { return bar.longMark || bar.shortMark; });
    }
};

TEST_F(WavebandOnTheSimulator, HistoryEmaAndMarksFromTheServices)
{
    ASSERT_NO_FATAL_FAILURE(OpenFrameWithTokens(true));
    // The first history is refused for its token: a new token, and the history again at once.
    ASSERT_EQ(sim->Control("fault", R"({"route":"stock/mkHistory","status":401,"times":1})"), 200);
    auto* tab = dynamic_cast<AnalyseTavWavebandUI*>(ShowTab("AnalyseTavWavebandUI"));
    ASSERT_NE(tab, nullptr) << "the Tav product's page frame has the swing-band tab";
    ASSERT_TRUE(RunUntil([&] { return !tab->bars.empty() && KeyIs(hub().emaLists[2], "2330") && Marked(*tab); }, 1600))
        << "bars " << tab->bars.size() << " ema of " << ListKey(hub().emaLists[2]) << " marks of "
        << ListKey(hub().longMatchList);
    // Ten trading days of half hours, today's up to 10:30; every bar of the history has its EMA.
    EXPECT_GE(tab->bars.size(), 80u);
    EXPECT_EQ(tab->bars.back().dateLabel2, "2025/03/12 10:30");
    for (const WavebandBarRecord& bar : tab->bars)
        EXPECT_GT(bar.ema23, 0.0f) << bar.dateLabel2;
    EXPECT_EQ(tab->visibleCount, 60);
    Settle(8);
    Save("waveband_tab");

    // The crosshair on a bar of the view, by a double click.
    const VC_Control* chart = tab->Control("ChartPanel");
    const int cx = chart->GetLeft() + chart->GetWidth() / 2, cy = chart->GetTop() + chart->GetHeight() / 2;
    context->OnMouseMove(0, cx, cy);
    context->OnPrimaryDoubleClick(0, cx, cy);
    Settle(3);
    EXPECT_TRUE(tab->crosshairShown);
    Save("waveband_tab_crosshair");
}

TEST_F(WavebandOnTheSimulator, TheQuotePanelBesideTheChart)
{
    ASSERT_NO_FATAL_FAILURE(OpenFrameWithTokens(true));
    auto* tab = dynamic_cast<AnalyseKlineUI*>(ShowTab("AnalyseKlineUI"));
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(RunUntil([&] { return tab->bars.size() > 100 && !tab->book.Empty() && !tab->flowRows.empty(); }, 1600))
        << "bars " << tab->bars.size() << " book " << tab->book.bids.size() << " flow " << tab->flowRows.size();
    Settle(8);
    Save("quotepanel_book");
    // The day's trades: their details may answer before the stream's first quote, which then brings
    // them again.
    tab->SelectView(tab->ViewButton(1));
    std::vector<MatchTick> ticks;
    ASSERT_TRUE(RunUntil([&] { return tab->TickList() && tab->TickList()->CellCount() > 0; }, 1600))
        << "ticks of 2330 in the hub: " << SubscriptionHub::Instance().CopyTicksFrom("2330", 0, ticks);
    EXPECT_EQ(tab->TickList()->CellCount() % 6, 0u);
    Settle(4);
    Save("quotepanel_ticks");
}

} // namespace
