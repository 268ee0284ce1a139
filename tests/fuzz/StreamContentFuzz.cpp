// The stream records' readers on any text, taken as a message body and as a content: the index
// record (data texts, encoded details, the index-content destinations), the best five, the minute
// bars, a stock's quote content, sell/buy totals and best-five snapshot, and the subscription hub
// routing the body to a stock's record by every destination it knows; then what the records
// give their screens. The text clean-up keeps to what it promises (well-formed text comes out as it
// went in, once cleaned it stays so), a content member read straight from a body is the one the
// document reader finds, and a bar series holds each minute once, in time order.
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/ShippedMedia.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TaiwanClock.h"
#include "Plinth/base/TreeNode.h"
#include "stream/DravelKBars.h"
#include "stream/DravelStock.h"
#include "stream/StreamText.h"
#include "stream/SubscribedExponent.h"
#include "stream/SubscribedFivePrice.h"
#include "stream/SubscriptionHub.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

// 2025-03-12 10:30 in Taiwan: a trading morning.
constexpr int64_t kTradingMorningUtc = 1741746600;
constexpr std::size_t kMostLines = 32;

// The destinations the subscription hub routes a stock's messages by (string texts), and the
// minute bars' own.
constexpr int kHubDestinationTexts[] = { 4103, 4104, 4111, 3211, 3202, 3205, 3203, 3204, 3021 };

void ReadStock(const DravelStock& stock)
{
    double price = 0, value4 = 0, bid = 0, ask = 0, first = 0, second = 0, third = 0;
    int volume = 0, total = 0, buy = 0, sell = 0;
    std::string time;
    stock.GetMatch(price, volume, total, value4, time, bid, ask);
    stock.GetLastTick(price, volume, total, value4, time, bid, ask);
    stock.GetDayHighLow(first, second);
    stock.GetBullBearRefPx(first, second, third);
    stock.GetSellBuyVolumes(buy, sell);
    stock.GetSellBuyAmounts(first, second);
    float latest = 0;
    stock.GetLatestValue(latest);
}

void CheckTextCleanUp(const std::string& text)
{
    const std::string normalised = NormaliseUtf8(text);
    if (!NeedsNormalising(text) && normalised != text)
        std::abort(); // plain ASCII changed
    if (NormaliseUtf8(normalised) != normalised)
        std::abort(); // cleaned text not left as it is
    const std::string repaired = RepairUtf8(text);
    if (RepairUtf8(repaired) != repaired)
        std::abort();
}

// A content member read by ReadContentMember is the member the document reader finds.
void CheckContentMember(const std::string& body)
{
    std::string content;
    if (!ReadContentMember(body, content))
        return;
    TreeNode root;
    if (!JsonDocument(&root).ParseObject(body))
        return;
    const TreeNode* member = root.FindChild("content");
    if (!member || member->value != content)
        std::abort();
}

void CheckBarOrder(const DravelKBars& series)
{
    bool haveTime = false;
    int64_t last = 0;
    for (const KBar& bar : series.bars) {
        if (bar.date.empty() || bar.hhmm.empty())
            continue;
        if (haveTime && bar.timeValue <= last)
            std::abort(); // a minute twice, or out of order
        haveTime = true;
        last = bar.timeValue;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::LoadShippedMedia();
    TaiwanClock::Freeze(kTradingMorningUtc);
    const std::string text(fuzz::Text(data, size));

    CheckTextCleanUp(text);
    CheckContentMember(text);
    for (const std::string& line : fuzz::Lines(text, kMostLines)) {
        std::tm fields {};
        ReadTimeFields(line, fields);
        TimeTextFromDigits(line);
    }

    SubscribedExponent index;
    index.OnMessage(text);
    index.ParseContent(text);
    index.ProcessPending();
    for (const std::string& line : fuzz::Lines(text, kMostLines))
        index.ApplyData(line);
    index.SetContent(text);
    double price = 0, change = 0, percent = 0, number = 0, open = 0, high = 0, low = 0, previous = 0;
    int integer = 0;
    std::string time;
    index.GetQuote(price, change, percent, integer, number, time);
    index.GetOpenHighLowPrevClose(open, high, low, previous);

    SubscribedFivePrice five;
    five.OnMessage(text);
    five.ParseContent(text);
    SubscribedFivePrice::DepthLevels levels;
    five.GetDepthBuy(levels);
    five.GetDepthSell(levels);

    DravelKBars bars;
    bars.OnMessage(text);
    bars.ParseContent(text);
    bars.ParseContent(text);
    CheckBarOrder(bars);

    DravelStock stock;
    stock.exchange = "TSE";
    stock.tradingSession = 0;
    stock.ParseContent(text);
    stock.ParseSellBuy(text);
    stock.ParseSnapshot(text);
    ReadStock(stock);

    // Through the subscription hub, by each destination it routes.
    SubscriptionHub& hub = SubscriptionHub::Instance();
    std::vector<std::string> destinations { "/topic/mk", GetString(3201) + "5", GetString(4102) + "2330",
        "/topic/quote/2330" };
    for (int id : kHubDestinationTexts)
        destinations.push_back(GetString(id));
    for (const std::string& destination : destinations)
        hub.Dispatch("sub-2330", destination, text, -1);
    ReadStock(hub.GetOrCreateStock("2330"));
    hub.GetOrCreateStock("2330").LoadDetailsTicks();
    hub.Clear();
    return 0;
}
