// The financial report tab beside a stock page frame with 2330 open: the wheel zoom of a chart, the
// legends and info buttons a page selection lays out, the period buttons, a refused reply asked
// again and a refused token.
#include "tests/app/screens/stock/PageFrameFixture.h"

#include "data/DataHubEvents.h"
#include "data/FundamentalsRecords.h"
#include "data/KLineRecords.h"
#include "Plinth/ui/VC_BitCheckBox.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "Plinth/ui/VC_Scrollbar.h"
#include "screens/report/AnalyseReportUI.h"
#include "screens/report/ReportPages.h"
#include "shell/ColorText.h"
#include "shell/StringPreset.h"
#include "shell/TextSplitter.h"
#include "tests/support/RecordingChartPainter.h"
#include "ui/ScreenEvents.h"

#include <cmath>
#include <cstdlib>
#include <tuple>

namespace {

// Hears the texts sent for the main frame's information page.
class WarningProbeUI : public PendingTabUI {
public:
    WarningProbeUI() : PendingTabUI("WarningProbeUI") { }
    std::vector<std::string> texts;

protected:
    void OnEvent(const UiMessage& message, bool& handled) override
    {
        if (message.id == EventShowWarning)
            texts.push_back(message.text);
        PendingTabUI::OnEvent(message, handled);
    }
};

ReportRows Periods(int count, const std::string& prefix = "")
{
    ReportRows rows(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        rows[static_cast<std::size_t>(i)].label = prefix + std::to_string(i);
    return rows;
}

std::vector<std::string> Labels(const ReportRows& rows)
{
    std::vector<std::string> labels;
    for (const ReportPeriod& row : rows)
        labels.push_back(row.label);
    return labels;
}

class ReportPageTest : public PageFrameFixture {
protected:
    void TearDown() override
    {
        tab = nullptr;
        PageFrameFixture::TearDown();
    }
    AnalyseReportUI* OpenPage()
    {
        OpenFrame();
        tab = new AnalyseReportUI(*frame);
        EXPECT_TRUE(OpenAsTab(*tab));
        tab->SetPainter(&painter);
        Frames(1);
        return tab;
    }
    int ReportRequests()
    {
        int n = 0;
        for (auto it = connection.sent.begin(); it != connection.sent.end();) {
            if ((*it)->tag == "AnalyseReportUI") {
                ++n;
                it = connection.sent.erase(it);
            } else {
                ++it;
            }
        }
        return n;
    }

    template <typename T>
    static void KeyFor2330(LockedRecordList<T>& list)
    {
        CS_AutoLock guard(list.lock);
        list.key = "2330";
    }
    // 40 day, week and month candles of 2330 in the hub.
    void HoldCandles()
    {
        GameCenter& data = hub();
        for (auto* list : { &data.dayKLineList, &data.weekKLineList, &data.monthKLineList }) {
            list->Clear();
            for (int i = 0; i < 40; ++i) {
                auto* candle = new GameCenter::CandleChartData();
                candle->date = std::to_string(20220101 + (i / 12) * 10000 + (i % 12) * 100);
                candle->close = 100;
                list->PushBack(candle);
            }
            KeyFor2330(*list);
        }
    }
    // The asks of the path sent since the last call, answered with the status (200: a set of none).
    std::size_t Answer(const std::string& path, int status)
    {
        const std::vector<RefPtr<HTTPRequest>> asked = TakeSent(path);
        for (const RefPtr<HTTPRequest>& request : asked)
            connection.Answer(*request, status == 200 ? R"({"data":[]})" : "", status);
        return asked.size();
    }

    AnalyseReportUI* tab { nullptr };
    RecordingChartPainter painter;
};

TEST_F(ReportPageTest, TheWheelZoomsTheChartUnderThePointerHoldingItsNewestEdge)
{
    ASSERT_NE(OpenPage(), nullptr);
    struct Case {
        int rows;
        int position; // -1: where the page put it
        float delta;
        int visible, maximum, newPosition;
    };
    const Case cases[] = {
        { 12, 2, 3, 7, 5, 5 },
        { 4, -1, -10, 4, 0, 0 },
        { 4, -1, 10, 4, 0, 0 },
        { 25, -1, 0, 10, 15, 15 },
        { 25, 15, -30, 25, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        tab->contents.Rows(IncomeRows) = Periods(c.rows);
        tab->SelectPage(tab->PageButton(0));
        VC_Scrollbar* bar = tab->ChartScrollBar(0);
        ASSERT_NE(bar, nullptr);
        if (c.position >= 0) {
            bar->SetPosition(c.position);
            tab->OnChartScroll(bar);
        }
        tab->OnWheel(tab->ChartPanel(ChartPanel0), 10, 10, c.delta);
        EXPECT_EQ(tab->windows[0].visibleCount, c.visible);
        EXPECT_EQ(bar->GetMax(), c.maximum);
        EXPECT_EQ(bar->GetPosition(), c.newPosition);
        EXPECT_FLOAT_EQ(tab->windows[0].slotWidth,
            static_cast<float>(tab->ChartPanel(ChartPanel0)->GetWidth()) / static_cast<float>(c.visible));
    }

    // The wheel over a list box leaves the charts alone.
    const ReportChartWindow before = tab->windows[0];
    tab->OnWheel(tab->ListBox(IncomeList), 10, 10, 3);
    EXPECT_EQ(tab->windows[0].visibleCount, before.visibleCount);
}

TEST_F(ReportPageTest, ASelectedPageLaysOutItsLegendsInARowInThePagesColours)
{
    ASSERT_NE(OpenPage(), nullptr);
    tab->SelectPage(tab->PageButton(5));
    ASSERT_EQ(tab->pageIndex, 5);
    const std::vector<std::string> colours = TextSplitter(GetString(320), ',').Pieces();
    const std::vector<std::string> rightNames = TextSplitter(GetString(325 + 6 * 5), ',').Pieces();
    ASSERT_EQ(rightNames.size(), 4u);
    ASSERT_EQ(tab->rightPalette.size(), 4u);
    // Indices 5, 0, 1, 2 into the colour list.
    EXPECT_EQ(ColorF::ToPackedRGBA(tab->rightPalette[0]), ColorF::ToPackedRGBA(ParseColorText(colours[5])));
    EXPECT_EQ(ColorF::ToPackedRGBA(tab->rightPalette[1]), ColorF::ToPackedRGBA(ParseColorText(colours[0])));
    const VC_Control* bg = ControlOf(*tab, "BgPanel");
    const int gap = tab->Legend(0, 0)->GetLeft() - bg->GetLeft();
    for (std::size_t k = 0; k < 5; ++k) {
        VC_CheckBox* box = tab->Legend(1, static_cast<int>(k));
        ASSERT_NE(box, nullptr);
        if (k >= rightNames.size()) {
            EXPECT_FALSE(box->IsVisible()) << k;
            continue;
        }
        EXPECT_TRUE(box->IsVisible() && box->IsChecked()) << k;
        EXPECT_EQ(box->GetCaption(), rightNames[k].substr(1));
        // The marker digit picks the picture of the mark strip.
        const ImageProperty& mark = dynamic_cast<VC_BitCheckBox&>(*box).GetMark();
        EXPECT_FLOAT_EQ(mark.u, static_cast<float>(rightNames[k][0] - '0') * mark.width);
        if (k > 0) {
            const VC_CheckBox* before = tab->Legend(1, static_cast<int>(k - 1));
            EXPECT_EQ(box->GetLeft(), before->GetLeft() + before->GetWidth() / 4 + gap + before->GetTotalWidth()) << k;
        }
    }
    EXPECT_EQ(ControlOf<VC_Label>(*tab, "LeftTitleLabel")->GetCaption(), GetString(321 + 6 * 5));
    EXPECT_TRUE(tab->ListBox(FinanceList)->IsVisible());
    EXPECT_TRUE(tab->ListBox(CashList)->IsVisible());
    EXPECT_FALSE(tab->ListBox(IncomeList)->IsVisible());
}

TEST_F(ReportPageTest, InfoButtonsComeFromThePageButtonsHintAndOpenTheirText)
{
    ASSERT_NE(OpenPage(), nullptr);
    auto* warnings = new WarningProbeUI();
    ASSERT_TRUE(warnings->Open(false));
    // The dividend page's button names no first text and 308 for the second.
    ASSERT_EQ(tab->PageButton(1)->GetHint(), "0 308");
    tab->SelectPage(tab->PageButton(1));
    EXPECT_FALSE(tab->InfoButton(0)->IsVisible());
    ASSERT_TRUE(tab->InfoButton(1)->IsVisible());
    EXPECT_EQ(tab->InfoButton(1)->GetTop(), tab->ListBox(SeasonDividList)->GetTop());
    tab->OnInfoButtonClick(tab->InfoButton(1));
    EXPECT_EQ(warnings->texts, (std::vector<std::string> { GetString(308) }));
    // The dividend page has no right chart: its value switch and scroll bar go.
    EXPECT_FALSE(ControlOf(*tab, "ValueCheckBox1")->IsVisible());
    EXPECT_FALSE(tab->ChartScrollBar(1)->IsVisible());
    // The return page has none either, but keeps the right scroll bar.
    tab->SelectPage(tab->PageButton(8));
    EXPECT_TRUE(tab->ChartScrollBar(1)->IsVisible());
    EXPECT_TRUE(tab->InfoButton(0)->IsVisible());
}

TEST_F(ReportPageTest, PeriodButtonsCopyTheirSetIntoTheChart)
{
    ASSERT_NE(OpenPage(), nullptr);
    tab->contents.Rows(LossQuarterRows) = Periods(7, "q");
    tab->contents.Rows(LossFourQuarterRows) = Periods(4, "f");
    tab->contents.Rows(LossYearRows) = Periods(2, "y");
    tab->SelectPage(tab->PageButton(2));
    EXPECT_TRUE(tab->SeasonButton(0, 0)->IsDown());
    EXPECT_EQ(Labels(tab->contents.Rows(LossRows)), Labels(tab->contents.Rows(LossQuarterRows)));
    EXPECT_EQ(tab->windows[0].visibleCount, 7);
    EXPECT_EQ(tab->ChartScrollBar(0)->GetMax(), 0);

    tab->OnSeasonLButtonClick(tab->SeasonButton(0, 1));
    EXPECT_FALSE(tab->SeasonButton(0, 0)->IsDown());
    EXPECT_EQ(Labels(tab->contents.Rows(LossRows)), Labels(tab->contents.Rows(LossFourQuarterRows)));
    EXPECT_EQ(tab->windows[0].visibleCount, 4);
    // The list follows the set shown.
    EXPECT_EQ(tab->ListBox(LossList)->GetItems().size(), 4u * 7u);

    // With no button pressed the chart keeps what it shows.
    tab->SeasonButton(0, 1)->SetDown(false);
    tab->RefreshPage();
    EXPECT_EQ(Labels(tab->contents.Rows(LossRows)), Labels(tab->contents.Rows(LossFourQuarterRows)));
    tab->OnSeasonLButtonClick(tab->SeasonButton(0, 0));
    EXPECT_EQ(Labels(tab->contents.Rows(LossRows)), Labels(tab->contents.Rows(LossQuarterRows)));
}

// A step refused is asked again after a pause, 1 s and then twice as long, and only the first
// refusal of the run raises the box: the tab stayed empty after one refused reply until it was shown
// again. The good reply goes on down the chain.
TEST_F(ReportPageTest, ARefusedStepIsAskedAgainAtThePaceAndOnlyItsFirstRefusalIsTold)
{
    ASSERT_NE(OpenPage(), nullptr);
    HoldCandles();
    Frames(2);
    const std::string statements = "BU25-15026a/2330";
    ASSERT_EQ(Answer(statements, 500), 1u) << "the candles held, the statements are asked";
    Frames(2, 50);
    auto* box = tab->GetCreateContext().messageBox;
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsVisible()) << "the first refusal is told";
    box->SetVisible(false);
    for (const int pauseMs : { 1000, 2000 }) {
        SCOPED_TRACE(pauseMs);
        Frames(pauseMs / 50 - 4, 50);
        EXPECT_EQ(Answer(statements, 500), 0u) << "not before the pause";
        Frames(8, 50);
        ASSERT_EQ(pauseMs == 1000 ? Answer(statements, 500) : Answer(statements, 200), 1u) << "asked again after it";
        Frames(2, 50);
        EXPECT_FALSE(box->IsVisible()) << "a refusal after the first says nothing";
    }
    EXPECT_EQ(TakeSent("BU1-10038a/2330").size(), 1u) << "the good reply goes on to the summaries";
    Frames(200, 50);
    EXPECT_TRUE(TakeSent(statements).empty());

    // Another stock starts the chain again from the day candles.
    tab->contents.Rows(IncomeRows) = Periods(3);
    Post(EventStockOpened);
    Frames(1);
    EXPECT_TRUE(tab->contents.Rows(IncomeRows).empty());
    EXPECT_EQ(ControlOf<VC_Label>(*tab, "NoDataLabel")->GetCaption(), GetString(87));
    EXPECT_GT(ReportRequests(), 0);
}

// A 401 waits for the new token, which the hub asks for until one comes, and raises no box; the
// token that comes starts the chain again, which asks the refused step once more.
TEST_F(ReportPageTest, ARefusedTokenWaitsForTheNewOneAndTheChainGoesOnWithIt)
{
    ASSERT_NE(OpenPage(), nullptr);
    HoldCandles();
    Frames(2);
    const std::string statements = "BU25-15026a/2330";
    ASSERT_EQ(Answer(statements, 401), 1u);
    Frames(60, 50);
    EXPECT_TRUE(TakeSent(statements).empty()) << "not before a new token";
    const auto* box = tab->GetCreateContext().messageBox;
    EXPECT_TRUE(box == nullptr || !box->IsVisible()) << "a refused token is no error to show";
    Post(EventAuthTokenReady, 9050);
    Frames(20, 50);
    EXPECT_TRUE(TakeSent(statements).empty()) << "a failed token starts nothing";
    hub().marketDataToken.Set("token");
    Post(EventAuthTokenReady, 0);
    Frames(3, 50);
    EXPECT_EQ(TakeSent(statements).size(), 1u) << "the same ask with the new token";
}

// The growth beside the latest month's revenue, and the chart line the first legend names, are the
// year-to-date growth: their captions name the list's column that shows the same figure, never the
// month's own growth beside it (21.68 here against 24.74 so far this year).
TEST_F(ReportPageTest, TheRevenueGrowthBesideTheLatestMonthNamesTheColumnItComesFrom)
{
    ASSERT_NE(OpenPage(), nullptr);
    GameCenter& data = hub();
    for (const char* month : { "20250101", "20250201" }) {
        auto* candle = new GameCenter::CandleChartData();
        candle->date = month;
        candle->close = 1000;
        data.monthKLineList.PushBack(candle);
    }
    const std::tuple<const char*, float, float> months[] = { { "202502", 21.68f, 24.74f }, { "202501", 27.9f, 27.9f } };
    for (const auto& [key, monthGrowth, yearGrowth] : months) {
        auto* month = new GameCenter::MonthlyRevenue();
        month->column0 = key;
        month->column1 = 260000000;
        month->column2 = 555000000;
        month->column4 = yearGrowth;
        month->column5 = monthGrowth;
        month->column6 = 210000000;
        data.monthlyRevenueList.PushBack(month);
    }
    {
        CS_AutoLock guard(data.monthKLineList.lock);
        data.monthKLineList.key = "2330";
    }
    {
        CS_AutoLock guard(data.monthlyRevenueList.lock);
        data.monthlyRevenueList.key = "2330";
    }
    tab->RebuildAllRows();
    tab->SelectPage(tab->PageButton(0));
    ASSERT_EQ(tab->contents.Rows(IncomeRows).size(), 2u);

    const std::string shown = ControlOf<VC_Label>(*tab, "Data0Label4")->GetCaption();
    ASSERT_EQ(shown, "24.74%");
    // The list's column whose newest cell holds the same figure, by its header on one line.
    VC_Listbox* list = tab->ListBox(IncomeList);
    const std::vector<std::string>& headers = list->GetHeaders();
    const std::vector<std::string>& cells = list->GetItems();
    const auto columns = static_cast<std::size_t>(list->ColumnCount());
    std::string header;
    for (std::size_t c = 1; c < columns && c < cells.size() && c < headers.size(); ++c) {
        // The list's cell may show fewer decimals than the key figure.
        if (std::abs(std::atof(cells[c].c_str() + 1) - 24.74) < 0.05) {
            for (char ch : headers[c]) {
                if (ch != '\n')
                    header += ch;
            }
        }
    }
    for (const std::string& unit : { std::string("\\n"), std::string("(%)") }) {
        for (std::size_t at; (at = header.find(unit)) != std::string::npos;)
            header.erase(at, unit.size());
    }
    ASSERT_FALSE(header.empty()) << "no column shows " << shown << " among " << testing::PrintToString(cells);
    EXPECT_EQ(ControlOf<VC_Label>(*tab, "Title0Label5")->GetCaption(), header);
    EXPECT_EQ(tab->Legend(0, 0)->GetCaption(), header) << "the line of the first legend draws the same figure";
}

TEST_F(ReportPageTest, AnEmptyChartShowsTheStatusTextOverItsPanel)
{
    ASSERT_NE(OpenPage(), nullptr);
    tab->SelectPage(tab->PageButton(3));
    VC_Control* panel = tab->ChartPanel(ChartLPanel0);
    ASSERT_TRUE(panel->IsVisible());
    tab->PaintLeftChart(panel);
    const VC_Control* noData = ControlOf(*tab, "NoDataLabel");
    const auto stamps = painter.StampsOf(noData);
    ASSERT_EQ(stamps.size(), 1u);
    EXPECT_EQ(stamps[0]->left, panel->GetLeft());
    EXPECT_EQ(noData->GetWidth(), panel->GetWidth());
    // Pages with one chart draw nothing on the right.
    tab->SelectPage(tab->PageButton(8));
    painter.Clear();
    tab->PaintRightChart(tab->ChartPanel(ChartLPanel1));
    EXPECT_TRUE(painter.stamps.empty());
}

} // namespace
