// The K-line detail page's request chain: against the simulator the day chain runs K-line, candle
// data, corporate, indicator, match details with price-volume, calendar, rebuild, and a refused
// token is renewed and the chain starts again; with the hub's lists already filled the stages are
// skipped; week and month run their two requests. The page's pictures are kept with the frames.
#include "tests/app/screens/kline/KLineFixture.h"
#include "tests/app/screens/ScreenOnTheSimulator.h"

#include "Plinth/html/VC_HTMLViewer.h"
#include "Plinth/ui/VC_CheckBox.h"
#include "data/DataHubEvents.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/dialogs/TimePickCell.h"
#include "ui/StockInfo.h"

#include <functional>

namespace {

class KLineChain : public KLineFixture {
protected:
    // What the page asked since the last call: its stock's requests (the hub's own tick asks for
    // the trading days meanwhile).
    std::vector<std::string> PageSent()
    {
        std::vector<std::string> page;
        for (const std::string& url : TakeSent()) {
            if (url.find("TradingDay") == std::string::npos && url.find("BU25-14693b") == std::string::npos)
                page.push_back(url);
        }
        return page;
    }
};

// The lists another page's chain filled for the stock: every step is skipped but the match details.
// Lists held for the stock shown before (a late reply) spare nothing: their step asks again.
TEST_F(KLineChain, ListsHeldForTheStockSpareTheirStepsAndThoseOfTheStockBeforeDoNot)
{
    struct Case {
        const char* heldFor; // every list but the day bars
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        { "2330", { "matchDetailsTag/2330" } },
        { "2317", { "BU1-10021a/2330", "BU1-10002a/2330", "BU1-12189a/2330", "priceVolumeSum/2330", "BU1-10036a/2330" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heldFor);
        screen = new ViewDetailUI();
        ASSERT_TRUE(screen->Open(false));
        // Opening a stock empties the lists; filled again as another page's chain would have.
        screen->OpenStock("2330", ViewDetailUI::Day);
        FillDays(40);
        hub().dayCandleList.PushBack(new GameCenter::CandleData());
        hub().corporateLists[0].PushBack(new GameCenter::CorporateData());
        hub().indicatorList.PushBack(new GameCenter::IndicatorData());
        hub().dayPriceVolumeList.PushBack(new GameCenter::DayPriceVolume());
        hub().calendarList.PushBack(new GameCenter::CalendarData());
        SetKey(hub().dayCandleList, c.heldFor);
        SetKey(hub().corporateLists[0], c.heldFor);
        SetKey(hub().indicatorList, c.heldFor);
        SetKey(hub().dayPriceVolumeList, c.heldFor);
        SetKey(hub().calendarList, c.heldFor);
        screen->SetVisible(true);
        TakeSent();
        Frames(6);
        // Each step that asks waits for its reply, which arms the next.
        if (c.asked.size() > 1) {
            for (const int reply : { EventCandleDataReady, EventCorporateDataReady, EventIndicatorDataReady,
                     EventDayPriceVolumeReady }) {
                Post(reply, 0, 1);
                Frames(6);
            }
        }
        std::vector<std::string> sent = PageSent();
        for (const std::string& part : c.asked)
            EXPECT_TRUE(Has(sent, part)) << part;
        if (c.asked.size() == 1) {
            EXPECT_EQ(sent.size(), 1u);
        }
        screen->Close();
        Frames(1);
    }
}

TEST_F(KLineChain, EachReplyArmsTheNextStepAndA401RenewsTheToken)
{
    OpenPage("2330", ViewDetailUI::Day);
    Frames(2);
    EXPECT_TRUE(Has(TakeSent(), "BU1-10001a/2330"));
    // A K-line reply for the week while the day is shown asks for the week's candle data.
    Post(154, 0, 2);
    Frames(3);
    EXPECT_TRUE(Has(TakeSent(), "BU1-10023a/2330")) << "the week's candle data";
    Post(154, 0, 1);
    Frames(3);
    EXPECT_TRUE(Has(TakeSent(), "BU1-10021a"));
    Post(155, 0, 1);
    Frames(3);
    EXPECT_TRUE(Has(TakeSent(), "BU1-10002a"));
    Post(157, 0);
    Frames(3);
    EXPECT_TRUE(Has(TakeSent(), "BU1-12189a"));
    Post(166, 0);
    Frames(3);
    const std::vector<std::string> both = TakeSent();
    EXPECT_TRUE(Has(both, "matchDetailsTag/2330"));
    EXPECT_TRUE(Has(both, "priceVolumeSum/2330"));
    // The price-volume reply refused: a new token is asked for at once.
    Post(146, 401);
    Frames(2);
    EXPECT_TRUE(Has(TakeSent(), "auth"));
    hub().marketDataToken.Set("token");
    // The token's reply selects the period again: the chain starts over.
    Post(186, 0);
    Frames(3);
    EXPECT_TRUE(Has(TakeSent(), "BU1-10001a/2330"));
}

// A service that keeps refusing the minute bars is asked again after a pause, not every frame; an
// index page (which shares the rule) too.
TEST_F(KLineChain, ARefusedMinuteReplyIsAskedAgainAfterAPause)
{
    OpenPage("2330", ViewDetailUI::Min1);
    Frames(8);
    EXPECT_EQ(TakeAnswered("mkHistory/1/2330"), 1u);
    for (int refusal = 0; refusal < 2; ++refusal) {
        SCOPED_TRACE(refusal);
        Post(EventMinuteKLineHistoryReady, 500, 0);
        Frames(30);
        EXPECT_EQ(TakeAnswered("mkHistory/1/2330"), 0u) << "not asked again at once";
        Frames(300);
        EXPECT_EQ(TakeAnswered("mkHistory/1/2330"), 1u) << "asked again after the pause";
    }
}

TEST_F(KLineChain, AnUnknownStockAsksNothing)
{
    OpenPage("NOPE", ViewDetailUI::Day);
    Frames(10);
    EXPECT_TRUE(PageSent().empty());
    EXPECT_EQ(screen->Quote(), nullptr);
    for (int i = 0; i < ViewDetailUI::kPeriodCount; ++i)
        EXPECT_TRUE(screen->PeriodButton(i)->IsVisible()) << i;
}

// A symbol the table does not know, opened after a known stock: the page keeps nothing of the one
// before, neither its name and price in the description line nor its bars nor its stream.
TEST_F(KLineChain, AnUnknownStockShowsNothingOfTheStockBefore)
{
    OpenPage("2330", ViewDetailUI::Day);
    FillDays(40);
    screen->rebuildPending = true;
    Frames(2);
    VC_HTMLViewer* description = ControlOf<VC_HTMLViewer>(*screen, "DescriptionViewer");
    ASSERT_NE(description, nullptr);
    const auto shown = [&] {
        std::string text;
        for (const std::string& piece : description->documentText)
            text += piece;
        return text;
    };
    ASSERT_NE(shown().find("2330"), std::string::npos);
    ASSERT_FALSE(screen->bars.empty());

    screen->SetVisible(false);
    screen->OpenStock("NOPE", ViewDetailUI::Day);
    screen->SetVisible(true);
    Frames(3);
    EXPECT_EQ(shown().find("2330"), std::string::npos) << shown();
    EXPECT_TRUE(screen->bars.empty());
    EXPECT_TRUE(screen->streamId.empty());
}

class KLineOnTheSimulator : public ScreenOnTheSimulator<KLineFixture> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SetUpSession(1));
        hub().isTradingDay.Set(true);
        UseChartColours();
    }
    void TearDown() override
    {
        screen = nullptr;
        ChartPalette.fill(ColorF { 0, 0, 0, 1 });
        ScreenOnTheSimulator::TearDown();
    }

    void Check(ViewDetailUI::Check check, bool on) { screen->CheckBox(check)->SetChecked(on); }
};

TEST_F(KLineOnTheSimulator, TheDayChainFillsTheBarsAndARefusedTokenIsRenewed)
{
    ASSERT_TRUE(hub().RequestAuthToken(false, "ViewDetailUI"));
    ASSERT_TRUE(RunUntil([&] { return !hub().marketDataToken.Get().empty(); }, 200));
    // The first price-volume request is refused as an expired token would be.
    ASSERT_EQ(sim->Control("fault", R"({"path":"priceVolumeSum","status":401,"times":1})"), 200);
    OpenPage("2330", ViewDetailUI::Day);
    ASSERT_TRUE(RunUntil([&] { return screen->bars.size() > 30 && hub().calendarList.Count() > 0; }, 600))
        << "the day bars with their calendar";
    const BarSeries& bars = screen->bars;
    bool chips = false, pairs = false, calendar = false;
    for (const KBarRecord& bar : bars) {
        chips = chips || bar.chips[2] != 0;
        pairs = pairs || !bar.pairs.empty();
        calendar = calendar || !bar.values.empty();
    }
    EXPECT_TRUE(chips) << "institutional rows joined";
    EXPECT_TRUE(pairs) << "price-volume rows joined";
    EXPECT_TRUE(calendar) << "calendar events joined";
    EXPECT_GT(bars.back().ma[0], 0) << "indicators computed";
    EXPECT_GT(screen->volumeTop, 0);
    EXPECT_EQ(screen->priceLabels.size(), 6u);

    // The overlays of the picture, and the crosshair on a bar of the chart.
    for (ViewDetailUI::Check check : { ViewDetailUI::ShortCheck, ViewDetailUI::LongCheck, ViewDetailUI::Boll2Check,
             ViewDetailUI::SarCheck, ViewDetailUI::VolumeCheck, ViewDetailUI::CalendarCheck })
        Check(check, true);
    screen->OnCheckBoxClick(nullptr);
    EXPECT_FALSE(screen->priceProfile.empty());
    screen->OnChartDoubleClick(nullptr, 0, 1200, 100);
    Settle(4);
    Save("kline_day_simulator");

    // The date fields open the range picker over the page; two picked days narrow the view.
    Click(ControlOf(*screen, "StartEdit"));
    TimePickUI* picker = screen->datePicker.Peek();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->IsVisible());
    const auto pick = [&](int calendar, int day) {
        for (const TimePickCell& cell : picker->GetCells(calendar)) {
            if (cell.day == day && cell.enabled) {
                VC_Control* panel = picker->GetPanel(calendar);
                return picker->PickAt(calendar, panel->GetLeft() + cell.x + cell.width / 2,
                    panel->GetTop() + cell.y + cell.height / 2);
            }
        }
        return false;
    };
    ASSERT_TRUE(pick(TimePickUI::StartCalendar, 3));
    ASSERT_TRUE(pick(TimePickUI::EndCalendar, 11));
    Settle(2);
    Save("kline_date_picker_simulator");
    picker->OnOk();
    Settle(8);
    EXPECT_EQ(screen->visibleBars, 7) << "2025/03/03 to 2025/03/11";
    EXPECT_EQ(screen->bars[static_cast<std::size_t>(screen->MainScrollBar()->GetPosition())].dateLabel2, "2025/03/03");
    Save("kline_day_range_simulator");

    // Five-minute bars of today.
    screen->SelectPeriod(screen->PeriodButton(ViewDetailUI::Min5));
    ASSERT_TRUE(RunUntil([&] { return !screen->bars.empty(); }, 400)) << "the five-minute bars";
    for (const KBarRecord& bar : screen->bars)
        EXPECT_EQ(bar.dateLabel2.size(), 16u) << bar.dateLabel2;
    Settle(4);
    Save("kline_5min_simulator");

    screen->SelectPeriod(screen->PeriodButton(ViewDetailUI::Month));
    ASSERT_TRUE(RunUntil([&] { return screen->bars.size() > 3; }, 400)) << "the month bars";
    EXPECT_FALSE(screen->bars.front().periodLabel.empty());
}

} // namespace
