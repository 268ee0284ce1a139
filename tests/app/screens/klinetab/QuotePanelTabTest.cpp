// The quote-panel tabs beside a stock page frame: the detail button's request for the detail page,
// the view switch, the book's subscription across a change of stock and the daily reset, a book
// with one side empty as the screen check reads it, and the large-trade flow chart with its lanes,
// scales and captions.
#include "tests/app/screens/klinetab/KLineTabFixture.h"
#include "tests/app/screens/ScreenCheckedFrame.h"

#include "Plinth/html/HtmlDocument.h"
#include "Plinth/ui/AttachedVScrollBar.h"
#include "Plinth/ui/VC_ScrollbarButton.h"
#include "Plinth/ui/UiMessage.h"
#include "Plinth/ui/VC_Button.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/charts/DetailRowCells.h"
#include "screens/klinetab/AnalyseKlineUI.h"
#include "screens/klinetab/AnalyseUnlistedKlineUI.h"
#include "shell/ShellEvents.h"
#include "stream/StreamEvents.h"
#include "ui/LargeTradeMinute.h"
#include "ui/ScreenEvents.h"

#include <cmath>

namespace {

// Hears the page frame's request for the detail page without taking it.
class DetailRequestProbe : public PendingTabUI {
public:
    DetailRequestProbe() : PendingTabUI("DetailRequestProbe") { }
    std::vector<intptr_t> periods;

protected:
    void OnEvent(const UiMessage& message, bool& handled) override
    {
        if (message.id == EventOpenDetailPage)
            periods.push_back(message.param2);
        PendingTabUI::OnEvent(message, handled);
    }
};

template <typename Tab>
class QuoteTabProbe : public Tab {
public:
    using Tab::Tab;
    std::string GetClassName() const override { return "QuoteTabProbe"; }
    using Tab::OnEvent;
};

class QuotePanelTab : public KLineTabFixture {
protected:
    template <typename Tab = AnalyseKlineUI>
    QuoteTabProbe<Tab>* OpenQuoteTab()
    {
        detailProbe = new DetailRequestProbe();
        EXPECT_TRUE(detailProbe->Open(false));
        OpenFrame();
        auto* opened = new QuoteTabProbe<Tab>(*frame);
        EXPECT_TRUE(OpenAsTab(*opened));
        opened->SetPainter(&painter);
        Frames(2);
        return opened;
    }
    void Event(AnalyseKlineUI& tab, int id, const std::string& text = {})
    {
        UiMessage message { id, 0, 0, nullptr, text };
        bool handled = false;
        static_cast<QuoteTabProbe<AnalyseKlineUI>&>(tab).OnEvent(message, handled);
    }
    static LargeTradeMinute Minute(int seconds, int a, int b, int c, int d)
    {
        return { seconds > 0 ? "20250312" + std::to_string(900 + seconds / 60) : std::string(), seconds, a, b, c, d };
    }

    DetailRequestProbe* detailProbe { nullptr };
};

TEST_F(QuotePanelTab, TheDetailButtonAsksForTheDetailPageInTheTabsPeriod)
{
    auto* tab = OpenQuoteTab();
    auto* button = tab->Control("DetailButton");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsVisible());
    tab->OnDetailButtonClick(button);
    tab->SelectPeriod(tab->PeriodButton(AnalyseKUI::Week));
    tab->OnDetailButtonClick(button);
    EXPECT_EQ(detailProbe->periods, std::vector<intptr_t>({ AnalyseKUI::Day, AnalyseKUI::Week }));
}

TEST_F(QuotePanelTab, TheViewButtonsBringTheBookOrTheTickListToTheFront)
{
    auto* tab = OpenQuoteTab();
    VC_Control* book = tab->Control("FivePricePanel");
    VC_Control* ticks = tab->Control("DetailListBox");
    // The big-trade lanes under the book go with it: drawn under the tick list they would show
    // through wherever its rows end.
    VC_Control* lanes = tab->Control("BigPanel");
    ASSERT_TRUE(book && ticks && lanes && tab->ViewButton(0) && tab->ViewButton(1));
    EXPECT_TRUE(book->IsVisible());
    EXPECT_TRUE(lanes->IsVisible());
    EXPECT_FALSE(ticks->IsVisible());
    EXPECT_TRUE(tab->ViewButton(0)->IsDown());
    Click(tab->ViewButton(1));
    EXPECT_TRUE(ticks->IsVisible());
    EXPECT_FALSE(book->IsVisible());
    EXPECT_FALSE(lanes->IsVisible());
    EXPECT_TRUE(tab->ViewButton(1)->IsDown());
    EXPECT_FALSE(tab->ViewButton(0)->IsDown());
    // Another control, or none, means the book; every showing starts on it.
    tab->SelectView(nullptr);
    EXPECT_TRUE(book->IsVisible());
    EXPECT_TRUE(lanes->IsVisible());
    tab->SelectView(tab->ViewButton(1));
    tab->SetVisible(false);
    tab->SetVisible(true);
    Frames(1);
    EXPECT_TRUE(book->IsVisible());
}

TEST_F(QuotePanelTab, AnotherStockLetsThePreviousBookGo)
{
    auto* tab = OpenQuoteTab();
    EXPECT_EQ(tab->fivePriceKey, "sub-2330");
    EXPECT_TRUE(tab->Subscriptions().Has(ScreenSubscriptions::Stream::BestFive, "2330"));
    tab->book.bids = { { 100, 5 } };
    frame->OpenSymbol("2317", "");
    Frames(2);
    EXPECT_TRUE(tab->book.Empty());
    EXPECT_EQ(tab->fivePriceKey, "sub-2317");
    EXPECT_FALSE(tab->Subscriptions().Has(ScreenSubscriptions::Stream::BestFive, "2330"));
    EXPECT_TRUE(tab->Subscriptions().Has(ScreenSubscriptions::Stream::BestFive, "2317"));
    // A stream failure takes the key again on the next frame.
    Event(*tab, EventBestFiveStreamError);
    EXPECT_TRUE(tab->fivePriceKey.empty());
    Frames(1);
    EXPECT_EQ(tab->fivePriceKey, "sub-2317");
}

// A stock at a limit has one side of its book empty: the totals stand one row under the other
// side's five levels, never over their first row, in the frame's analysis area of the smallest and
// the largest window.
TEST_F(QuotePanelTab, AOneSidedBookKeepsItsTotalsUnderItsLevels)
{
    const BestFiveBook::Levels five = { { 26.65f, 120 }, { 26.6f, 35 }, { 26.55f, 8 }, { 26.5f, 61 }, { 26.45f, 14 } };
    for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 2560, 1440 } }) {
        Host(width, height);
        PrepareHub();
        detailProbe = nullptr;
        auto* tab = OpenQuoteTab();
        tab->SetPainter(nullptr);
        ShowInFrame(*tab);
        for (const bool bidsOnly : { true, false }) {
            SCOPED_TRACE(std::to_string(width) + (bidsOnly ? " bids only" : " asks only"));
            tab->book.Clear();
            (bidsOnly ? tab->book.bids : tab->book.asks) = five;
            tab->book.Recount();
            Frames(1);
            const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
            int totals = 0;
            for (const screencheck::Drawing& drawing : record.drawings)
                totals += drawing.isText && drawing.text == "238" && record.ClassOf(drawing.screen) == "QuoteTabProbe" ? 1 : 0;
            EXPECT_EQ(totals, 1) << "the total of the side with levels";
            EXPECT_EQ(screentest::FindingsNaming(record, "QuoteTabProbe", { "Buy", "Sell" }), "");
        }
        Save("quotepanel_one_sided_book_" + std::to_string(width));
    }
}

// The daily reset: the listed board keeps the book of an open stock, the emerging board empties it.
TEST_F(QuotePanelTab, TheDailyResetDropsTheKeyAndTheEmergingBoardsBook)
{
    auto* listed = OpenQuoteTab();
    listed->book.bids = { { 100, 5 } };
    Event(*listed, EventDailyReset);
    EXPECT_TRUE(listed->fivePriceKey.empty());
    EXPECT_FALSE(listed->book.Empty());
    auto* emerging = new QuoteTabProbe<AnalyseUnlistedKlineUI>(*frame);
    ASSERT_TRUE(OpenAsTab(*emerging));
    Frames(2);
    EXPECT_EQ(emerging->TickColumns(), 5);
    emerging->book.bids = { { 100, 5 } };
    Event(*emerging, EventDailyReset);
    EXPECT_TRUE(emerging->book.Empty());
    // Its layout has neither the flow chart nor the view buttons.
    EXPECT_EQ(emerging->Control("BigPanel"), nullptr);
    EXPECT_EQ(emerging->ViewButton(0), nullptr);
    EXPECT_TRUE(emerging->Control("DetailListBox")->IsVisible());
    EXPECT_TRUE(emerging->Control("FivePricePanel")->IsVisible());
}

// The emerging board's tab lays out the K-line tab reduced to its layout at every size: the chart
// takes two thirds of what the mouse panel leaves beside the separators, the date and the function
// strip, the sub-panel stands below the strip; its period buttons, its captioned buttons and its
// tick list take the places and widths the listed stock's tab gives them at that size; and its tick
// list's arrows only scroll.
TEST_F(QuotePanelTab, TheEmergingBoardsTabLaysOutTheReducedKLineTab)
{
    auto* listed = OpenQuoteTab();
    auto* emerging = new QuoteTabProbe<AnalyseUnlistedKlineUI>(*frame);
    ASSERT_TRUE(OpenAsTab(*emerging));
    Frames(2);
    const auto height = [&](const char* name) { return emerging->Control(name)->GetHeight(); };
    for (const auto& [width, tall] : { std::pair { 1259, 624 }, std::pair { 1536, 800 }, std::pair { 2519, 1304 } }) {
        emerging->SetSize(width, tall);
        listed->SetSize(width, tall);
        for (const char* name : { "DateTimeButton0", "DateTimeButton8", "RestoreButton", "TechButton", "DetailListBox" }) {
            const VC_Control* mine = emerging->Control(name);
            const VC_Control* theirs = listed->Control(name);
            ASSERT_NE(mine, nullptr) << name;
            ASSERT_NE(theirs, nullptr) << name;
            EXPECT_EQ(mine->GetLeft(), theirs->GetLeft()) << name << " at " << width;
            EXPECT_EQ(mine->GetWidth(), theirs->GetWidth()) << name << " at " << width;
        }
        const VC_Control* separator = emerging->Control("SeperatePanel");
        const int h = height("MousePanel") - 3 * height("SeperatePanel") - height("DateLabel") - height("BottomPanel");
        EXPECT_EQ(height("ChartPanel"), 2 * h / 3) << width;
        EXPECT_EQ(height("VolumePanel"), h / 3) << width;
        EXPECT_EQ(separator->GetTop(), emerging->Control("ChartPanel")->GetTop() + height("ChartPanel") + height("SeperatePanel")) << width;
        EXPECT_EQ(emerging->Control("VolumePanel")->GetTop(), separator->GetTop() + height("SeperatePanel") + height("BottomPanel")) << width;
    }
    EXPECT_TRUE(static_cast<bool>(listed->TickList()->GetVScrollBar().GetMinusButton().GetHandlers().OnMouseDown));
    EXPECT_FALSE(static_cast<bool>(emerging->TickList()->GetVScrollBar().GetMinusButton().GetHandlers().OnMouseDown));
    EXPECT_FALSE(static_cast<bool>(emerging->TickList()->GetVScrollBar().GetPlusButton().GetHandlers().OnMouseDown));
}

// The notice of a rebuilt large-trade series is the page frame's to all its tabs: the K-line tab
// takes it, shown or hidden, and passes it on, so that a list page's intraday chart hears it too.
TEST_F(QuotePanelTab, TheLargeTradeNoticeIsTakenAndPassedOn)
{
    auto* tab = OpenQuoteTab();
    frame->largeTradeMinutes = { Minute(60, 10, -4, 2, 7) };
    for (const bool shown : { true, false }) {
        tab->flowRows.clear();
        tab->SetVisible(shown);
        UiMessage message { EventLargeTradesRebuilt, 0, 0, nullptr, {} };
        bool handled = false;
        static_cast<QuoteTabProbe<AnalyseKlineUI>&>(*tab).OnEvent(message, handled);
        EXPECT_FALSE(handled) << shown;
        EXPECT_EQ(tab->flowRows.size(), 1u) << shown;
    }
}

// Four lanes of the flow rows: series 1, its second value, series 2 and series 3; a lane's scale is
// its largest magnitude, and a lane without a scale draws nothing rather than an endless bar.
TEST_F(QuotePanelTab, TheFlowChartDrawsEachLaneAgainstItsScale)
{
    auto* tab = OpenQuoteTab();
    frame->largeTradeMinutes = { Minute(60, 10, -4, 2, 7), Minute(120, 20, 0, -8, -3), Minute(180, 0, 0, 0, 99) };
    Event(*tab, EventLargeTradesRebuilt);
    ASSERT_EQ(tab->flowRows.size(), 3u);
    // The second values are each series' change from the row before; the row whose first series
    // is 0 scales neither of its cells.
    EXPECT_EQ(tab->flowScales, (DetailRowCells { 20, 10, 4, 4, 8, 10 }));
    VC_Control* chart = tab->Control("BigPanel");
    ASSERT_NE(chart, nullptr);
    painter.Clear();
    tab->DrawFlowChart(chart);
    ASSERT_EQ(painter.vertices.size(), 1u);
    const auto& v = painter.vertices[0].vertices;
    // Row 1: lanes 0 to 3; row 2: lanes 0, 1 and 3 (its series 2 is 0); row 3: lane 1 only (its
    // change of -20 against 10, held in its lane).
    ASSERT_EQ(v.size(), 2u * 8);
    const float lane = (chart->GetHeight() * 0.25f - tab->Control("LargeNameLabel")->GetHeight()) / 2;
    for (std::size_t i = 0; i < v.size(); i += 2)
        EXPECT_LE(std::fabs(v[i + 1].y - v[i].y), lane + 0.01f) << i;
    // Series 1 at 20 of 20 reaches the top of its lane, in red; -4 of 4 the bottom, in green.
    EXPECT_NEAR(v[8].y - v[9].y, lane, 0.01f);
    EXPECT_GT(v[0].r, v[0].g);
    EXPECT_NEAR(v[5].y - v[4].y, lane, 0.01f);
    EXPECT_GT(v[5].g, v[5].r);
    // The captions: the newest row's values, coloured by sign, without the sign.
    ASSERT_FALSE(painter.StampsOf(tab->Control("NumLabel")).empty());
    EXPECT_EQ(painter.StampsOf(tab->Control("NumLabel"))[0]->caption, "20");
}

// The page frame's minutes change only with its large-trade notice: the quote and trade notices,
// many a second all day on every loaded tab, leave the flow chart's scales and captions as they
// stand instead of laying the six captions out again; new minutes and another stock do not.
TEST_F(QuotePanelTab, QuoteNoticesLayNoFlowCaptionOutAgainWhileTheMinutesStand)
{
    auto* tab = OpenQuoteTab();
    frame->largeTradeMinutes = { Minute(60, 10, -4, 2, 7), Minute(120, 20, 0, -8, -3) };
    Event(*tab, EventLargeTradesRebuilt);
    ASSERT_NE(tab->captionDocs[0]->LastLine(), nullptr);
    const auto laidOut = [&] {
        bool any = false;
        for (const auto& document : tab->captionDocs)
            any = any || document->LastLine() != nullptr;
        return any;
    };
    for (auto& document : tab->captionDocs)
        document->ClearLines();
    Event(*tab, EventQuoteRefreshed);
    Event(*tab, EventTicksLoaded);
    EXPECT_FALSE(laidOut());
    EXPECT_EQ(tab->flowScales, (DetailRowCells { 20, 10, 4, 4, 8, 10 }));
    frame->largeTradeMinutes.push_back(Minute(180, 30, 1, 1, 1));
    Event(*tab, EventQuoteRefreshed);
    EXPECT_TRUE(laidOut());
    EXPECT_EQ(tab->flowRows.size(), 3u);
    EXPECT_EQ(tab->flowScales[0], 30);
    // Another stock without its minutes yet keeps no scale of the one before.
    frame->OpenSymbol("2317", "");
    Frames(2);
    EXPECT_TRUE(tab->flowRows.empty());
    EXPECT_EQ(tab->flowScales, DetailRowCells {});
}

TEST(DetailRowCellsTest, SecondValuesAreChangesAndScalesSkipIdleSeries)
{
    const std::vector<DetailRow> one = { { "202503120901", 60, 12, -3, 5, 40 } };
    // A series' second value is its change from the minute before; the first counts whole. The
    // row's fourth value is no cell's.
    EXPECT_EQ(DetailRowCellValues(one, 0), (DetailRowCells { 12, 12, -3, -3, 5, 5 }));
    const std::vector<DetailRow> two = { one[0], { "202503120902", 120, 10, -3, 9, 0 } };
    EXPECT_EQ(DetailRowCellValues(two, 1), (DetailRowCells { 10, -2, -3, 0, 9, 4 }));
    EXPECT_EQ(DetailRowCellValues(two, 5), (DetailRowCells {}));
    // Rows whose series value is 0 raise neither of its scales.
    const std::vector<DetailRow> idle = { { "", 60, 0, 0, 0, 500 } };
    EXPECT_EQ(DetailRowCellScales(idle), (DetailRowCells {}));
}

} // namespace
