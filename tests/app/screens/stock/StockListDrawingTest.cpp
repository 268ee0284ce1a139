// The stock list painted on the headless host: cards with quotes, mini candles and charts, tags,
// marks and detail blocks, the selection and an empty list, saved as PNG frames; and the mini
// chart's geometry on a recording display.
#include "tests/app/screens/stock/StockListFixture.h"

#include "Plinth/base/TaiwanClock.h"
#include "Plinth/base/cslock.h"
#include "stream/DravelStock.h"
#include "stream/SubscriptionHub.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

int64_t TaiwanMoment(int hour, int minute)
{
    std::tm t {};
    t.tm_year = 125;
    t.tm_mon = 2;
    t.tm_mday = 12;
    t.tm_hour = hour;
    t.tm_min = minute;
    return static_cast<int64_t>(timegm(&t)) - TaiwanClock::kUtcOffsetSeconds;
}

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
    list->ApplyMultiMinuteKLines();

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

} // namespace
