// The chips panel: its axes, the rows of the days with both a day bar and a chips record, the
// figures list and the summary labels, the request chain, and the charts on the recording painter
// with the cursor.
#include "tests/app/screens/ScreenFixture.h"
#include "tests/support/RecordingChartPainter.h"
#include "tests/support/TaiwanMoment.h"

#include "data/ChipsRecords.h"
#include "data/DataHubEvents.h"
#include "net/HTTPRequest.h"
#include "Plinth/base/DateTime.h"
#include "data/FundamentalsRecords.h"
#include "data/KLineRecords.h"
#include "data/StockListHolds.h"
#include "Plinth/ui/VC_Label.h"
#include "Plinth/ui/VC_Listbox.h"
#include "screens/rankings/ChipsAxes.h"
#include "screens/rankings/ToplegalChipsUI.h"
#include "ui/MarketColours.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Texts(const std::vector<AxisLabel>& labels)
{
    std::vector<std::string> out;
    for (const AxisLabel& label : labels)
        out.push_back(label.text);
    return out;
}

TEST(ChipsAxes, RangesLandOnWholeStepsWithTheirLabels)
{
    const ChipsAxis mixed = RetailRatioAxis(-3.2f, 12.7f);
    EXPECT_EQ(mixed.top, 20);
    EXPECT_EQ(mixed.bottom, -10);
    EXPECT_EQ(Texts(mixed.labels), (std::vector<std::string> { "-10%", "0%", "10%", "20%" }));
    const ChipsAxis positive = RetailRatioAxis(4.1f, 8.9f);
    EXPECT_EQ(positive.bottom, 0);
    EXPECT_EQ(Texts(positive.labels), (std::vector<std::string> { "0%", "10%" }));

    // The index axis has as many steps as the ratio axis beside it, so the grid lines coincide, and
    // holds every close, so that the index line stays inside its chart: also where the middle,
    // rounded up to a ten, leaves the span little to spare under the lowest close.
    const struct {
        float low, high;
        int steps;
    } closes[] = { { 21000, 22400, 3 }, { 22000, 22990, 3 }, { 22001, 23999, 4 }, { 22003, 22998, 4 }, { 17037, 17038, 1 } };
    for (const auto& c : closes) {
        SCOPED_TRACE(std::to_string(c.low) + "-" + std::to_string(c.high) + " in " + std::to_string(c.steps));
        const ChipsAxis index = IndexCloseAxis(c.low, c.high, c.steps);
        ASSERT_EQ(index.labels.size(), static_cast<std::size_t>(c.steps + 1));
        EXPECT_EQ(index.top - index.bottom, c.steps * (std::stoi(index.labels[1].text) - std::stoi(index.labels[0].text)));
        EXPECT_LE(static_cast<float>(index.bottom), c.low);
        EXPECT_GE(static_cast<float>(index.top), c.high);
    }

    EXPECT_EQ(FlowScale(-1234.5, 800), 2000);
    const ChipsAxis per = PerAxis(12, 18);
    EXPECT_LE(per.bottom, 12);
    EXPECT_GE(per.top, 18);

    std::vector<AxisLabel> labels(4);
    PlaceAxisLabels(labels, 300);
    EXPECT_EQ(labels[0].position, 300);
    EXPECT_EQ(labels[3].position, 0);

    EXPECT_EQ(MonthDayOf("20250301"), "0301");
    EXPECT_EQ(DateTail("20250301"), "0301");
    EXPECT_EQ(DateTail("123"), "") << "a date too short for its day gives no label";
    EXPECT_EQ(MonthDayOf("2025"), "");

    EXPECT_EQ(ToplegalChipsUI::PerColour(13).g, kFallColour.g);
    EXPECT_EQ(ToplegalChipsUI::PerColour(17).g, kFallColour.g);
    EXPECT_EQ(ToplegalChipsUI::PerColour(12.9f).b, ToplegalChipsUI::kPerLowColour.b);
    EXPECT_EQ(ToplegalChipsUI::PerColour(17.1f).r, kRiseColour.r);
}

class ChipsPanel : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        Host(1920, 1024);
        // A token of today, so that the hub keeps it.
        TaiwanClock::Freeze(TaiwanMoment(10, 30));
        profile->Tuk2TokenUpdateTime = TaiwanNowText();
        hub().marketDataToken.Set("token");
        hub().cbLogicToken.Set("logic");
        panel = new ToplegalChipsUI();
        ASSERT_TRUE(panel->Open(false));
        panel->SetPainter(painter);
        panel->SetSize(1920, 840);
    }
    void TearDown() override
    {
        Release();
        TaiwanClock::UseSystemClock();
        ScreenFixture::TearDown();
    }
    // A day bar of the index as its reply leaves it (the market's unless named).
    void AddBar(const std::string& date, float close, const std::string& of = "Y9999")
    {
        auto* bar = new GameCenter::MarketChartData;
        bar->date = date;
        bar->close = close;
        hub().marketKLineLists[0].PushBack(bar);
        CS_AutoLock guard(hub().marketKLineLists[0].lock);
        hub().marketKLineLists[0].key = of;
    }
    void AddChips(const std::string& date, float ratio, std::vector<int> values = { 0, 0, 0, 0, 0, 0 })
    {
        auto* chips = new GameCenter::TXFChipsData;
        chips->date = date;
        chips->column13 = ratio;
        chips->column15 = 30000;
        chips->column16 = 28000;
        chips->column5 = values[0];
        chips->column6 = values[1];
        chips->column7 = values[2];
        chips->column8 = values[3];
        chips->column9 = values[4];
        chips->column10 = values[5];
        hub().txfChipsList.PushBack(chips);
    }
    // A day's earnings ratio of the market (or of the stock named) as its reply leaves it.
    void AddProfile(const std::string& date, double per, const std::string& of = "Y9999", double earnings = 100)
    {
        auto* profile = new GameCenter::NetProfileData;
        profile->column0 = date;
        profile->column3 = per * 100;
        profile->column4 = earnings;
        hub().netProfileList.PushBack(profile);
        CS_AutoLock guard(hub().netProfileList.lock);
        hub().netProfileList.key = of;
    }
    std::string Caption(const std::string& name) { return ControlOf<VC_Label>(*panel, name)->GetCaption(); }
    VC_Control* Retail() { return ControlOf(*panel, "RetailPanel"); }
    VC_Control* Per() { return ControlOf(*panel, "PerPanel"); }

    ToplegalChipsUI* panel { nullptr };
    RecordingChartPainter painter;
};

TEST_F(ChipsPanel, RowsAreTheDaysWithBothRecordsAndTheListAndLabelsShowTheNewest)
{
    AddBar("20250227", 22000);
    AddBar("20250228", 22100);
    AddBar("20250303", 22300); // no chips record: no row
    AddBar("20250304", 22200);
    AddChips("20250304", 0, { 1200, 35, -800, -4, 0, 0 });
    AddChips("20250227", -3.2f);
    AddChips("20250228", 12.7f);
    AddChips("20250305", 5); // no day bar either
    panel->SetVisible(true);
    panel->BuildChipsRows();
    const auto& rows = panel->GetRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].date, "20250304");
    EXPECT_EQ(rows[0].monthLabel, "") << "never on the first row";
    EXPECT_EQ(rows[1].monthLabel, "");
    EXPECT_EQ(rows[2].monthLabel, "0304");
    EXPECT_EQ(panel->GetRetailAxis().labels.size(), 4u);

    // The values of the newest record: "+" only before positive values 1, 3 and 5.
    const auto& items = ControlOf<VC_Listbox>(*panel, "ChipsListBox")->GetItems();
    ASSERT_EQ(items.size(), 12u);
    EXPECT_EQ(items[0], "外資淨未平倉");
    EXPECT_EQ(items[1], "1200");
    EXPECT_EQ(items[3], "+35");
    EXPECT_EQ(items[5], "-800");
    EXPECT_EQ(items[7], "-4");
    EXPECT_EQ(items[11], "0");

    // The newest day's ratio is 0: the three retail labels say "-".
    EXPECT_EQ(Caption("LastRetailLabel"), "-");
    EXPECT_EQ(Caption("RetailLongLabel"), "-");
    EXPECT_EQ(Caption("TXFUpdateLabel").rfind("0304", 0), 0u);

    AddProfile("20250227", 12);
    AddProfile("20250304", 17);
    panel->ApplyNetProfile();
    EXPECT_TRUE(rows[0].hasPer);
    EXPECT_FALSE(rows[1].hasPer);
    EXPECT_EQ(Caption("LatestPERLabel"), "17.00");
    EXPECT_EQ(ControlOf<VC_Label>(*panel, "LatestPERLabel")->GetFont().textColor.g, kFallColour.g);
}

// The market's earnings share the hub's list with the stock screens: a stock page opening its stock
// while the panel shows leaves them (the panel read 0.00 and drew no ratio axis), and a newest day
// the earnings do not reach shows no ratio rather than 0.00.
TEST_F(ChipsPanel, TheMarketsEarningsOutlastAStockPagesSwitchAndADayWithoutThemShowsNoRatio)
{
    panel->SetVisible(true);
    AddBar("20250303", 22000);
    AddBar("20250304", 22100);
    AddChips("20250303", 1.5f);
    AddChips("20250304", 2.5f);
    AddProfile("20250303", 12);
    panel->BuildChipsRows();
    panel->ApplyNetProfile();
    EXPECT_EQ(Caption("LatestPERLabel"), "- -") << "the newest day has no earnings";

    // What a stock page frame does as it opens a stock: it empties the per-stock lists nobody holds.
    StockListHolds::Clear(&hub(), hub().netProfileList, "2330");
    EXPECT_EQ(hub().netProfileList.Count(), 1);
    panel->SetVisible(false);
    StockListHolds::Clear(&hub(), hub().netProfileList, "2330");
    EXPECT_EQ(hub().netProfileList.Count(), 0) << "a hidden panel holds nothing";
}

// The newest day's retail ratio with its sign and colour as it shows at two decimals.
TEST_F(ChipsPanel, TheRetailRatioShowsItsSignOnlyWhenItsDigitsDo)
{
    struct Case {
        float ratio;
        const char* text;
        int sign;
    };
    const Case cases[] = {
        { 1.236f, "+1.24%", 1 },
        { -0.5f, "-0.50%", -1 },
        { 0.004f, "0.00%", 0 },
        { -0.004f, "0.00%", 0 },
    };
    AddBar("20250304", 22200);
    panel->SetVisible(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        hub().txfChipsList.Clear();
        AddChips("20250304", c.ratio);
        panel->BuildChipsRows();
        EXPECT_EQ(Caption("LastRetailLabel"), c.text);
        const auto colour = ControlOf<VC_Label>(*panel, "LastRetailLabel")->GetFont().textColor;
        const auto expected = c.sign > 0 ? kRiseColour : c.sign < 0 ? kFallColour : kEvenColour;
        EXPECT_EQ(colour.r, expected.r);
        EXPECT_EQ(colour.g, expected.g);
    }
}

// The index list and the earnings list are shared with screens of other indices and stocks: what
// they hold for another one is not the market's.
TEST_F(ChipsPanel, ListsOfAnotherIndexOrStockAreNotTheMarkets)
{
    struct Case {
        const char* name;
        const char* barsOf;
        const char* profileOf;
        std::size_t rows;
        bool per;
    };
    const Case cases[] = {
        { "the market's", "Y9999", "Y9999", 1, true },
        { "another index's bars", "OTC99", "Y9999", 0, false },
        { "a stock's earnings", "Y9999", "2330", 1, false },
    };
    panel->SetVisible(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hub().marketKLineLists[0].Clear();
        hub().txfChipsList.Clear();
        hub().netProfileList.Clear();
        AddBar("20250304", 22200, c.barsOf);
        AddChips("20250304", 5);
        AddProfile("20250304", 17, c.profileOf);
        panel->BuildChipsRows();
        panel->ApplyNetProfile();
        ASSERT_EQ(panel->GetRows().size(), c.rows);
        if (c.rows > 0) {
            EXPECT_EQ(panel->GetRows()[0].hasPer, c.per);
        }
    }
}

// The ratio bars stand on the zero line: with every ratio of ten and more the axis still starts at
// 0 (it started at 10, the zero line lay under the chart and the bars reached down over the
// earnings chart's title).
TEST_F(ChipsPanel, TheRetailBarsStayInsideTheirChartWhateverTheRatios)
{
    struct Case {
        float low, high;
    };
    const Case cases[] = { { 12.5f, 18 }, { 21, 27.5f }, { -3.2f, 12.7f }, { -25, -12 }, { 4.1f, 8.9f } };
    panel->SetVisible(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + " to " + std::to_string(c.high));
        hub().marketKLineLists[0].Clear();
        hub().txfChipsList.Clear();
        AddBar("20250303", 22000);
        AddBar("20250304", 22100);
        AddChips("20250303", c.low);
        AddChips("20250304", c.high);
        panel->BuildChipsRows();
        EXPECT_LE(panel->GetRetailAxis().bottom, 0);
        EXPECT_GE(panel->GetRetailAxis().top, 0);
        painter.Clear();
        panel->PaintRetailPanel(*Retail());
        ASSERT_EQ(painter.fills.size(), 2u);
        const float top = static_cast<float>(Retail()->GetTop());
        const float bottom = top + static_cast<float>(Retail()->GetHeight());
        for (const auto& fill : painter.fills) {
            EXPECT_GE(fill.y, top - 0.5f);
            EXPECT_LE(fill.y + fill.height, bottom + 0.5f);
        }
    }
}

// A day whose market earnings are 0 or less has no price-earnings ratio: the label says so and the
// line passes it over (it read 0.00 in blue and the line dived to 0).
TEST_F(ChipsPanel, ADayWithoutEarningsHasNoRatioAndTheLinePassesItOver)
{
    panel->SetVisible(true);
    const char* days[] = { "20250303", "20250304", "20250305" };
    const double earnings[] = { 100, 0, -50 };
    for (int i = 0; i < 3; ++i) {
        AddBar(days[i], 22000 + 100 * static_cast<float>(i));
        AddChips(days[i], 3);
        AddProfile(days[i], 15, "Y9999", earnings[i]);
    }
    panel->BuildChipsRows();
    panel->ApplyNetProfile();
    const auto& rows = panel->GetRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].hasPer);
    EXPECT_FALSE(rows[1].hasPer);
    EXPECT_FALSE(rows[2].hasPer);
    EXPECT_EQ(Caption("LatestPERLabel"), "- -");
    EXPECT_GT(panel->GetPerAxis().bottom, 0) << "no 0 stretches the ratio axis";
}

// Kept open from the session past 15:00 the panel showed the day before's chips as the newest all
// evening: it loads everything again once the day's are out, every five minutes while they are
// late, and no more once they are in.
TEST_F(ChipsPanel, KeptOpenPastTheCloseThePanelLoadsTheDaysChipsOnceTheyAreOut)
{
    TaiwanClock::Freeze(TaiwanMoment(14, 0));
    hub().isTradingDay.Set(true);
    panel->SetVisible(true);
    Frames(2);
    ASSERT_EQ(TakeSent("BU1-10001a").size(), 1u);
    const auto answer = [&](const std::string& newest) {
        hub().marketKLineLists[0].Clear();
        hub().txfChipsList.Clear();
        AddBar("20250311", 22000);
        AddChips("20250311", 2);
        if (newest != "20250311") {
            AddBar(newest, 22100);
            AddChips(newest, 3);
        }
        Post(EventMarketKLineReady, 0);
        Frames(10);
        Post(EventTxfChipsReady, 0);
        Frames(2);
    };
    answer("20250311");
    ASSERT_EQ(panel->GetRows().back().date, "20250311");
    Frames(4, 60000);
    EXPECT_TRUE(TakeSent("BU1-10001a").empty()) << "in the session the day before's are the newest";

    TaiwanClock::Freeze(TaiwanMoment(15, 0));
    Frames(2);
    EXPECT_EQ(TakeSent("BU1-10001a").size(), 1u);
    answer("20250311");
    Frames(2, 120000);
    EXPECT_TRUE(TakeSent("BU1-10001a").empty()) << "not before five minutes";
    Frames(2, 60000);
    EXPECT_EQ(TakeSent("BU1-10001a").size(), 1u) << "today's are late: asked again";

    answer("20250312");
    EXPECT_EQ(panel->GetRows().back().date, "20250312");
    Frames(4, 120000);
    EXPECT_TRUE(TakeSent("BU1-10001a").empty()) << "today's are in";
}

// The cursor stands on a day: loaded again (the reset, the day's chips at 15:00) the rows move on by
// a day, and the cursor stayed on its place, its line on the next day under the date and figures
// of the one before.
TEST_F(ChipsPanel, TheCursorKeepsItsDayThroughALoadAgain)
{
    panel->SetVisible(true);
    const auto load = [&](std::vector<std::string> days) {
        hub().marketKLineLists[0].Clear();
        hub().txfChipsList.Clear();
        for (std::size_t i = 0; i < days.size(); ++i) {
            AddBar(days[i], 22000 + 10 * static_cast<float>(i));
            AddChips(days[i], std::stof(days[i].substr(6)));
        }
        panel->BuildChipsRows();
    };
    load({ "20250303", "20250304", "20250305" });
    const int slot = Retail()->GetWidth() / 3;
    panel->OnChartDoubleClick(slot + slot / 2, 10);
    ASSERT_EQ(panel->GetCursorRow(), 1);
    ASSERT_EQ(Caption("LastRetailLabel"), "+4.00%");

    load({ "20250304", "20250305", "20250306" });
    EXPECT_TRUE(panel->IsCursorOn());
    EXPECT_EQ(panel->GetCursorRow(), 0);
    EXPECT_EQ(Caption("XLabel"), "20250304");
    EXPECT_EQ(Caption("LastRetailLabel"), "+4.00%");
    AddProfile("20250304", 14);
    panel->ApplyNetProfile();
    EXPECT_EQ(Caption("LatestPERLabel"), "14.00") << "what comes for the cursor's day shows";

    // Its day gone from the chart, the cursor goes and the newest day shows.
    load({ "20250305", "20250306", "20250307" });
    EXPECT_FALSE(panel->IsCursorOn());
    EXPECT_EQ(Caption("LastRetailLabel"), "+7.00%");
}

TEST_F(ChipsPanel, TheChainRunsDayBarsThenChipsThenProfileAndA401RenewsTheToken)
{
    panel->SetVisible(true);
    Frames(2);
    const auto bars = TakeSent("BU1-10001a");
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_NE(bars[0]->url.find("Y9999"), std::string::npos);
    EXPECT_EQ(hub().marketKLineLists[0].key, "Y9999");
    EXPECT_TRUE(TakeSent("BU1-10012a").empty());
    Frames(40);
    EXPECT_EQ(TakeSent("BU1-10003a").size(), 4u) << "the four flows half a second after the show";

    Post(EventMarketKLineReady, 0);
    Frames(10);
    EXPECT_EQ(TakeSent("BU1-10012a").size(), 1u);
    Post(EventTxfChipsReady, 0);
    Frames(10);
    EXPECT_EQ(TakeSent("BU1-10017a").size(), 1u);

    Post(EventNetProfileDataReady, 401);
    Frames(1);
    EXPECT_TRUE(hub().authInFlight.Get()) << "a new token asked for";
}

// The chips and the earnings ratio are asked only after the day bars: a failed day-bar reply is
// asked again, or the panel would stay without its chips until it is shown anew.
TEST_F(ChipsPanel, AFailedDayBarReplyIsAskedAgainAndTheChainGoesOn)
{
    panel->SetVisible(true);
    Frames(2);
    ASSERT_EQ(TakeSent("BU1-10001a").size(), 1u);
    auto* box = panel->GetCreateContext().messageBox;
    ASSERT_NE(box, nullptr);
    Post(EventMarketKLineReady, 9050);
    Frames(10);
    EXPECT_TRUE(box->IsVisible()) << "the first refusal is told";
    box->SetVisible(false);
    EXPECT_TRUE(TakeSent("BU1-10012a").empty());
    Frames(6, 1000);
    EXPECT_EQ(TakeSent("BU1-10001a").size(), 1u);
    // A box came with every ask again.
    Post(EventMarketKLineReady, 9050);
    Frames(10);
    EXPECT_FALSE(box->IsVisible()) << "a refusal after the first says nothing";
    Frames(6, 1000);
    EXPECT_EQ(TakeSent("BU1-10001a").size(), 1u);
    Post(EventMarketKLineReady, 0);
    Frames(10);
    EXPECT_EQ(TakeSent("BU1-10012a").size(), 1u);
}

TEST_F(ChipsPanel, ChartsDrawBarsPerSegmentsAndFlowsAndTheCursorPicksADay)
{
    panel->SetVisible(true);
    AddBar("20250303", 22000);
    AddChips("20250303", 4.5f);
    panel->BuildChipsRows();
    painter.Clear();
    panel->PaintRetailPanel(*Retail());
    ASSERT_EQ(painter.fills.size(), 1u);
    const float width = static_cast<float>(Retail()->GetWidth());
    EXPECT_NEAR(painter.fills[0].x, Retail()->GetLeft() + width / 4, 0.01);
    EXPECT_NEAR(painter.fills[0].width, width / 2, 0.01);
    for (const auto& line : painter.lines)
        EXPECT_FALSE(line.colour.r == 1 && line.colour.b == 0) << "one row draws no index line";

    // PER 12, 14, 18: split at 13 (blue, then green) and at 17 (green, then red).
    hub().marketKLineLists[0].Clear();
    hub().txfChipsList.Clear();
    const char* days[] = { "20250303", "20250304", "20250305" };
    const float pers[] = { 12, 14, 18 };
    for (int i = 0; i < 3; ++i) {
        AddBar(days[i], 22000 + 100 * i);
        AddChips(days[i], 3);
        AddProfile(days[i], pers[i]);
    }
    panel->BuildChipsRows();
    panel->ApplyNetProfile();
    painter.Clear();
    panel->PaintPerPanel(*Per());
    std::vector<ColorF> segments;
    for (const auto& line : painter.lines) {
        const bool grid = line.colour.r == kSeparatorGrey.r && line.colour.g == kSeparatorGrey.g;
        const bool index = line.colour.r == 1 && line.colour.b == 0;
        if (!grid && !index)
            segments.push_back(line.colour);
    }
    ASSERT_EQ(segments.size(), 4u);
    EXPECT_EQ(segments[0].b, ToplegalChipsUI::kPerLowColour.b);
    EXPECT_EQ(segments[1].g, kFallColour.g);
    EXPECT_EQ(segments[2].g, kFallColour.g);
    EXPECT_EQ(segments[3].r, kRiseColour.r);

    // A double click left of the first slot picks the first day; a second one switches it off.
    panel->OnChartDoubleClick(-20, 10);
    EXPECT_TRUE(panel->IsCursorOn());
    EXPECT_EQ(panel->GetCursorRow(), 0);
    EXPECT_EQ(Caption("XLabel"), "20250303");
    EXPECT_EQ(Caption("LatestPERLabel"), "12.00");
    panel->OnChartMouseMove(Retail()->GetWidth() - 2, 10);
    EXPECT_EQ(panel->GetCursorRow(), 2);
    panel->OnChartMouseMove(Retail()->GetWidth() + 50, 10);
    EXPECT_EQ(panel->GetCursorRow(), 2) << "right of the last slot changes nothing";
    panel->OnChartDoubleClick(0, 0);
    EXPECT_FALSE(panel->IsCursorOn());
    panel->OnChartMouseMove(0, 10);
    EXPECT_EQ(panel->GetCursorRow(), 2) << "the mouse moves nothing with the cursor off";
}

} // namespace
