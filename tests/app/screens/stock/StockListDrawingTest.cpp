// The stock list painted on the headless host: cards with quotes, mini candles and charts, tags,
// marks and detail blocks, the selection and an empty list, saved as PNG frames; and the mini
// chart's geometry on a recording display.
#include "tests/app/screens/ScreenCheckedFrame.h"
#include "tests/app/screens/stock/StockListFixture.h"
#include "tests/support/TaiwanMoment.h"

#include "Plinth/base/TaiwanClock.h"
#include "Plinth/base/cslock.h"
#include "Plinth/ui/VC_Label.h"
#include "shell/StringPreset.h"
#include "stream/DravelStock.h"
#include "stream/SubscriptionHub.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace {

std::string Price(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

class StockListDrawing : public StockListFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        TaiwanClock::Freeze(TaiwanMoment(11, 0));
        Host(1920, 1024);
        OpenList();
    }
    void TearDown() override
    {
        SubscriptionHub::Instance().Clear();
        TaiwanClock::UseSystemClock();
        StockListFixture::TearDown();
    }

    // A day of trading for the symbol from 09:00 to 11:00: the minute bars (a walk of `drift` a
    // minute with a wave) and the quote of its last trade.
    std::string Trade(const std::string& symbol, double reference, double drift, int volume)
    {
        std::string bars;
        double price = reference;
        double high = reference;
        double low = reference;
        double amount = 0;
        double traded = 0;
        for (int minute = 1; minute <= 120; ++minute) {
            const double open = price;
            price = reference + drift * minute + reference * 0.004 * std::sin(minute / 9.0);
            high = std::max(high, std::max(open, price));
            low = std::min(low, std::min(open, price));
            amount += price;
            traded += 1;
            char bar[256];
            std::snprintf(bar, sizeof bar,
                R"(%s{"date":"20250312","hhmm":"%02d%02d","open":%s,"high":%s,"low":%s,"close":%s,"volume":5,"avgPrice":%s})",
                bars.empty() ? "" : ",", 9 + minute / 60, minute % 60, Price(open).c_str(), Price(std::max(open, price)).c_str(),
                Price(std::min(open, price)).c_str(), Price(price).c_str(), Price(amount / traded).c_str());
            bars += bar;
        }
        SubscriptionHub& streams = SubscriptionHub::Instance();
        DravelStock& record = streams.GetOrCreateStock(symbol);
        {
            CS_AutoLock lock(streams.Lock());
            record.bullBearRefPx = Price(reference * 1.1) + "," + Price(reference * 0.9) + "," + Price(reference);
            record.match = Price(price) + ",3," + std::to_string(volume) + "," + Price(reference) + ",20250312110000,"
                + Price(price) + "," + Price(price);
            record.dayHighLow = Price(high) + "," + Price(low);
            record.exchange = "TSE";
            record.buy = std::to_string(volume * 3 / 5);
            record.sell = std::to_string(volume * 2 / 5);
        }
        return R"({"symbol":")" + symbol + R"(","mks":[)" + bars + "]}";
    }
};

TEST_F(StockListDrawing, TwentyRowsWithMarksDetailBlocksAndEmptyList)
{
    const std::vector<std::string> symbols = ListedSymbols(20);
    list->SetStockList(symbols);
    list->SubscribeCowBearTopics();
    std::string reply = R"({"data":[)";
    for (size_t i = 0; i < symbols.size(); ++i) {
        const double drift = (static_cast<double>(i % 5) - 2.0) * 0.02 * (1.0 + static_cast<double>(i) * 0.1);
        reply += (i ? "," : "") + Trade(symbols[i], 50.0 + 10.0 * static_cast<double>(i), drift, 1000 + 97 * static_cast<int>(i));
    }
    hub().multiMinuteKLineText.Set(reply + "]}");
    for (const std::string& symbol : symbols)
        Row(symbol).UpdateFromStream();
    list->ApplyMultiMinuteKLines({});

    MyStockInfo& first = Row(symbols[0]);
    first.markLevels = { 1, 2, 1, 2, 3 };
    first.attackText = "3.5";
    first.volumeLabel = "120";
    first.volumePercent = 120;
    first.starCount = 3;
    first.barCount = 7;
    first.warningLines = { "warning" };
    MyStockInfo& second = Row(symbols[1]);
    second.markLevels = { 2, 1, 2, 1, 1 };
    second.starCount = -2;
    second.barCount = -4;
    RowHistory morning { "09:30", "2025/03/12", 101.5f, 1.5f, 1.5f, true, {}, {} };
    RowHistory later { "10:15", "2025/03/12", 99.0f, -1.0f, -1.0f, false, "多方警示 30分", "l" };
    second.history = { morning, later };
    second.historyLines = 1;
    MyStockInfo& third = Row(symbols[2]);
    third.signalTextIds = { 2552, 2553 };
    third.signalTexts = { "量能爆發", "" };
    third.signalKind = 0;
    third.cells = { { "泰光一", "23301", true, "105.50" }, { "泰光二", "23302", false, "100.00" } };
    Row(symbols[3]).stale = true;
    Row(symbols[4]).note = "買超 12張";
    Row(symbols[4]).noteColor = 0x3B3BE1;
    Row(symbols[4]).typeTags = "fo";
    Row(symbols[4]).stateTags = "safcb";
    Row(symbols[4]).banTags = "b";
    Row(symbols[5]).alertHigh = 1.0f;
    list->SortRows();
    Frames(2);
    Save("stocklist_rows");

    list->SetStockList({});
    Frames(2);
    Save("stocklist_empty");
}

// The mini chart of a row whose day has not moved from the reference (no range), and of a row
// whose price crosses the reference: a flat line in the first; red above and green below the
// middle line in the second.
TEST_F(StockListDrawing, TheMiniChartDrawsAFlatLineWithoutARangeAndSplitsAtTheReference)
{
    const std::vector<std::string> symbols = ListedSymbols(2);
    list->SetStockList(symbols);
    const auto put = [](const std::string& symbol, const char* highLow) {
        SubscriptionHub& streams = SubscriptionHub::Instance();
        DravelStock& record = streams.GetOrCreateStock(symbol);
        CS_AutoLock lock(streams.Lock());
        record.bullBearRefPx = "110,90,100";
        record.match = "100,3,1500,100,20250312110000,100,100";
        record.dayHighLow = highLow;
        record.exchange = "TSE";
    };
    put(symbols[0], "100,100");
    put(symbols[1], "103,97");
    std::string flat, crossing;
    for (int minute = 1; minute <= 120; ++minute) {
        char bar[200];
        std::snprintf(bar, sizeof bar, R"(%s{"date":"20250312","hhmm":"%02d%02d","open":100,"high":100,"low":100,"close":100,"volume":1,"avgPrice":100})",
            minute == 1 ? "" : ",", 9 + minute / 60, minute % 60);
        flat += bar;
        const double close = minute < 60 ? 102.5 : 97.5;
        std::snprintf(bar, sizeof bar, R"(%s{"date":"20250312","hhmm":"%02d%02d","open":%.1f,"high":%.1f,"low":%.1f,"close":%.1f,"volume":1,"avgPrice":100})",
            minute == 1 ? "" : ",", 9 + minute / 60, minute % 60, close, close, close, close);
        crossing += bar;
    }
    hub().multiMinuteKLineText.Set(R"({"data":[{"symbol":")" + symbols[0] + R"(","mks":[)" + flat + R"(]},{"symbol":")" + symbols[1]
        + R"(","mks":[)" + crossing + "]}]}");
    for (const std::string& symbol : symbols)
        Row(symbol).UpdateFromStream();
    list->ApplyMultiMinuteKLines({});
    ASSERT_EQ(Row(symbols[0]).bars.size(), 120u);
    Frames(2);
    const testsupport::RgbaImage frame = Save("stocklist_minicharts");

    const VC_Control* chart = ControlOf(*list, "ChartPanel");
    ASSERT_NE(chart, nullptr);
    const auto pixel = [&](const MyStockInfo& row, int x, int y) {
        return frame.At(chart->GetLeft() + x, chart->GetTop() + row.top + y);
    };
    const auto redish = [](auto p) { return p[0] > 150 && p[1] < 110 && p[2] < 110; };
    const auto greenish = [](auto p) { return p[1] > 120 && p[0] < 110 && p[2] < 110; };
    const int middle = chart->GetHeight() / 2;
    // The flat day: the price line lies on the middle line over the bars' part of the chart.
    int lit = 0;
    for (int x = 2; x < 30; ++x) {
        const auto p = pixel(Row(symbols[0]), x, middle);
        lit += p[0] + p[1] + p[2] > 300 ? 1 : 0;
    }
    EXPECT_GT(lit, 20) << "a line, not nothing, when the day has no range";
    // The crossing day: red fill above the middle line in the first hour, green below in the second
    // (an hour is its share of the four and a half hours of the session across the chart).
    const MyStockInfo& row = Row(symbols[1]);
    const int hour = chart->GetWidth() * 3600 / 16200;
    int red = 0, green = 0, samples = 0;
    for (int x = 3; x < hour - 2; ++x, ++samples) {
        red += redish(pixel(row, x, middle - 24)) ? 1 : 0;
        green += greenish(pixel(row, x + hour + 2, middle + 24)) ? 1 : 0;
    }
    EXPECT_GT(samples, 10);
    EXPECT_GT(red, samples / 2);
    EXPECT_GT(green, samples / 2);
}

// A stock quoted without a reference price (nor limits) still has its mini chart: around the day's
// own prices, and in white, as nothing rises or falls from no reference.
TEST_F(StockListDrawing, AMiniChartWithoutAReferenceStandsOnItsOwnPricesInWhite)
{
    const std::vector<std::string> symbols = ListedSymbols(1);
    list->SetStockList(symbols);
    {
        SubscriptionHub& streams = SubscriptionHub::Instance();
        DravelStock& record = streams.GetOrCreateStock(symbols[0]);
        CS_AutoLock lock(streams.Lock());
        record.bullBearRefPx = "0,0,0";
        record.match = "18.85,3,1500,0,20250312110000,18.8,18.85";
        record.dayHighLow = "19.1,18.6";
        record.exchange = "TSE";
    }
    std::string bars;
    for (int minute = 1; minute <= 120; ++minute) {
        char bar[200];
        const double close = minute < 60 ? 19.0 : 18.7;
        std::snprintf(bar, sizeof bar, R"(%s{"date":"20250312","hhmm":"%02d%02d","open":%.2f,"high":%.2f,"low":%.2f,"close":%.2f,"volume":1,"avgPrice":18.85})",
            minute == 1 ? "" : ",", 9 + minute / 60, minute % 60, close, close, close, close);
        bars += bar;
    }
    hub().multiMinuteKLineText.Set(R"({"data":[{"symbol":")" + symbols[0] + R"(","mks":[)" + bars + "]}]}");
    Row(symbols[0]).UpdateFromStream();
    list->ApplyMultiMinuteKLines({});
    ASSERT_EQ(Row(symbols[0]).bars.size(), 120u);
    Frames(2);
    const testsupport::RgbaImage frame = Save("stocklist_minichart_unreferenced");

    const VC_Control* chart = ControlOf(*list, "ChartPanel");
    ASSERT_NE(chart, nullptr);
    const MyStockInfo& row = Row(symbols[0]);
    const auto pixel = [&](int x, int y) { return frame.At(chart->GetLeft() + x, chart->GetTop() + row.top + y); };
    // Red or green (the open price's dashed line is yellow and counts as neither).
    const auto coloured = [](auto p) {
        return (p[0] > 150 && p[1] < 110 && p[2] < 110) || (p[1] > 120 && p[0] < 110 && p[2] < 110);
    };
    const auto lit = [](auto p) { return p[0] + p[1] + p[2] > 300; };
    const int hour = chart->GetWidth() * 3600 / 16200;
    int line = 0, tinted = 0;
    for (int x = 3; x < 2 * hour - 2; ++x) {
        for (int y = 1; y < chart->GetHeight() - 1; ++y) {
            line += lit(pixel(x, y)) ? 1 : 0;
            tinted += coloured(pixel(x, y)) ? 1 : 0;
        }
    }
    EXPECT_GT(line, hour) << "the day's line is drawn";
    EXPECT_EQ(tinted, 0) << "no red or green without a reference";
}

// The funds column keeps one form, the unit of its largest net with two decimals: a small net beside
// it reads as it shows there with the sign its figure shows, "0.00億", never "+0.00億", "-0.00億" or
// "-0.0004億" beside "+1.50億".
TEST_F(StockListDrawing, ASmallNetBesideALargeOneKeepsTheColumnsForm)
{
    const std::vector<std::string> symbols = ListedSymbols(2);
    list->SetStockList(symbols);
    hub().multiMinuteKLineText.Set(
        R"({"data":[)" + Trade(symbols[0], 100, 0.01, 1000) + "," + Trade(symbols[1], 50, -0.01, 1000) + "]}");
    for (const std::string& symbol : symbols)
        Row(symbol).UpdateFromStream();
    list->ApplyMultiMinuteKLines({});
    const VC_Label* funds = dynamic_cast<const VC_Label*>(ControlOf(*list, "FundsLabel"));
    ASSERT_NE(funds, nullptr);
    const struct {
        float net;
        const char* figure;
    } cases[] = { { 300000, "0.00" }, { -40000, "0.00" }, { -600000, "-0.01" }, { 12000000, "+0.12" }, { -1.25e8f, "-1.25" } };
    for (const auto& c : cases) {
        Row(symbols[0]).netAmount = 1.5e9f;
        Row(symbols[1]).netAmount = c.net;
        ASSERT_FALSE(Row(symbols[1]).netAmountText.empty());
        Frames(1);
        // The net money flow's caption, never the turnover's: a net may be negative.
        EXPECT_EQ(funds->GetCaption(), GetString(69) + c.figure + GetString(36)) << c.net;
    }
}

// The list in the columns that host it, as wide as its design (the stock page) and narrower (the
// industry and rise/fall pages' middle column), at the smallest and largest window: the change of a
// four-digit price that moved near its limit stands whole beside the mini chart's price labels, its
// sign clear of them, and nothing else of a card is cut or drawn over another text.
TEST_F(StockListDrawing, TheChangeStandsWholeBesideTheMiniChartsPricesInEveryColumn)
{
    const std::vector<std::string> symbols = ListedSymbols(3);
    for (const auto& [width, height] : { std::pair { 1280, 720 }, { 2560, 1440 } }) {
        for (const int column : { 560, 480 }) {
            const std::string name = std::to_string(width) + "x" + std::to_string(height) + "_" + std::to_string(column);
            SCOPED_TRACE(name);
            Host(width, height);
            OpenList();
            list->SetSize(column * width / 1920, kHeight * width / 1920);
            list->SetStockList(symbols);
            const std::string reply = Trade(symbols[0], 1080.0, 0.87, 30537) + "," + Trade(symbols[1], 1100.0, -0.9, 8120) + ","
                + Trade(symbols[2], 131.5, 0.1, 1254);
            hub().multiMinuteKLineText.Set(R"({"data":[)" + reply + "]}");
            for (const std::string& symbol : symbols)
                Row(symbol).UpdateFromStream();
            list->ApplyMultiMinuteKLines({});
            // A change of 100 or more of a price of 1000 or more: the longest a change reads.
            ASSERT_EQ(Row(symbols[0]).changeText.find('('), 7u) << Row(symbols[0]).changeText;
            ASSERT_EQ(Row(symbols[1]).changeText.find('('), 7u) << Row(symbols[1]).changeText;
            Frames(2);
            const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
            ASSERT_TRUE(record.Shows("ViewStockUI"));
            EXPECT_EQ(screentest::FindingsOf(record, "ViewStockUI"), "");
            Save("stocklist_change_" + name);
        }
    }
}

// Before the open (08:40) a row's sketch has no move of the day to span: with the day's high and low
// at the reference (a quote of the reference) or not there yet, its top, middle and bottom read a
// percent above the reference, the reference and a percent below, never one price three times nor
// 0, at the smallest and the largest window.
TEST_F(StockListDrawing, BeforeTheOpenTheSketchSpansAPercentAroundTheReference)
{
    TaiwanClock::Freeze(TaiwanMoment(8, 40));
    const std::vector<std::string> symbols = ListedSymbols(2);
    for (const auto& [width, height] : { std::pair { 1280, 720 }, std::pair { 2560, 1440 } }) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Host(width, height);
        OpenList();
        list->SetSize(560 * width / 1920, kHeight * width / 1920);
        list->SetStockList(symbols);
        const double extremes[] = { 574, 0 }; // at the reference; not there yet
        for (std::size_t i = 0; i < symbols.size(); ++i) {
            MyStockInfo& row = Row(symbols[i]);
            row.referencePrice = 574;
            row.limitUpPrice = 631;
            row.limitDownPrice = 517;
            row.price = extremes[i];
            row.dayHigh = row.dayLow = extremes[i];
            row.bars.clear();
        }
        Frames(2);
        const screencheck::Record record = screentest::CheckedFrame(*context, UserFolder() + "check.txt", [&] { Frames(1); });
        Save("stocklist_before_open_" + std::to_string(width));
        std::vector<std::string> figures;
        for (const screencheck::Drawing& drawing : record.drawings) {
            // The sketch's figures are painted on the list's panel: the prices among its texts.
            const bool price = !drawing.text.empty() && drawing.text.find('.') != std::string::npos
                && drawing.text.find_first_not_of("0123456789.") == std::string::npos;
            if (drawing.isText && price && record.ClassOf(drawing.screen) == "ViewStockUI")
                figures.push_back(drawing.text);
        }
        const std::vector<std::string> sketch = { "579.74", "574.00", "568.26" };
        ASSERT_EQ(figures.size(), 6u) << "three figures on each row's sketch";
        for (std::size_t i = 0; i < figures.size(); ++i)
            EXPECT_EQ(figures[i], sketch[i % 3]) << "row " << i / 3;
        EXPECT_EQ(screentest::FindingsOf(record, "ViewStockUI"), "");
    }
}

// A layout without the templates the list paints with: the list does not open, and says which.
class BrokenStockList : public ViewStockUI {
public:
    BrokenStockList(StockListOwner* owner, std::string file) : ViewStockUI(owner), m_file(std::move(file)) { }
    std::string GetLayoutFileName() const override { return m_file; }

private:
    std::string m_file;
};

// The alert marks judge a price: a row that has not traded yet (its price 0, as in the first
// minutes of a session or after the daily reset) is below no alert, and a row without alerts has none.
TEST_F(StockListDrawing, TheAlertMarksJudgeOnlyAPriceTheRowHas)
{
    const std::vector<std::string> symbols = ListedSymbols(1);
    const VC_Label* chili = dynamic_cast<const VC_Label*>(ControlOf(*list, "ChiliLabel"));
    ASSERT_NE(chili, nullptr);
    struct Case {
        double price;
        float high;
        float low;
        const char* mark;
    } cases[] = {
        { 0, 120, 80, "" }, // no trade yet
        { 70, 120, 80, "1" },
        { 130, 120, 80, "0" },
        { 100, 120, 80, "" },
        { 80, 120, 80, "" }, // at the bound
        { 0, 9999, -9999, "" }, // no alerts
        { 100, 9999, -9999, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.price) + " within " + std::to_string(c.low) + ".." + std::to_string(c.high));
        list->SetStockList(symbols);
        MyStockInfo& row = Row(symbols[0]);
        row.price = c.price;
        row.alertHigh = c.high;
        row.alertLow = c.low;
        Frames(1);
        ASSERT_TRUE(row.drawn);
        EXPECT_EQ(chili->GetCaption(), c.mark);
    }
}

TEST_F(StockListDrawing, ALayoutWithoutItsTemplatesFailsToOpenWithAReport)
{
    const std::string file = UserFolder() + "brokenstocklist.xml";
    std::ofstream(file) << "<?xml version='1.0' encoding='utf-8'?>\n<VCProject><Objects>"
                           "<Object><Name>BgPanel</Name><Type>2</Type><Property><Left>0</Left><Top>0</Top><Width>560</Width>"
                           "<Height>904</Height></Property></Object>"
                           "<Object><Name>StockListPanel</Name><Type>2</Type><Property><Left>0</Left><Top>40</Top>"
                           "<Width>552</Width><Height>864</Height></Property></Object></Objects></VCProject>\n";
    auto* broken = new BrokenStockList(&page, file);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(broken->Open(true));
    const std::string report = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(broken->IsOpened());
    EXPECT_NE(report.find("ScrollBar"), std::string::npos) << report;
    EXPECT_NE(report.find("HistPriceLabel"), std::string::npos) << report;
    EXPECT_EQ(report.find("StockListPanel"), std::string::npos) << report;
    Frames(2);
}

} // namespace
