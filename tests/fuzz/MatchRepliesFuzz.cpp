// The match and trade-detail replies on any text: a stored match reply read into a record of its
// own, the text as a stock's and as a future's details backlog, and its lines as live trades and as
// the items of a backlog. A backlog of the plain form, read straight into the tick list, gives the
// list the document reader gives for the same items, and a live trade told again is not listed again
// (a stock's when it has a number).
#include "tests/fuzz/FuzzInput.h"

#include "Plinth/base/TaiwanClock.h"
#include "stream/DravelStock.h"
#include "stream/MatchReply.h"
#include "stream/SubscribedFuture.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// 2025-03-12 10:30 in Taiwan: a trading morning, inside the sessions of stocks and futures.
constexpr int64_t kTradingMorningUtc = 1741746600;
constexpr std::size_t kMostLines = 64;

// A record whose latest trade is of today, as when its details are asked for.
DravelStock TodaysStock()
{
    DravelStock stock;
    stock.exchange = "TSE";
    stock.tradingSession = 0;
    stock.match = "585,3,1200,580,20250312100000,584,585,1";
    return stock;
}

std::vector<MatchTick> Ticks(const DravelStock& stock)
{
    std::vector<MatchTick> ticks;
    stock.ticks.CopyTo(ticks);
    return ticks;
}

std::vector<MatchTick> LoadBacklog(const std::string& backlog)
{
    DravelStock stock = TodaysStock();
    stock.SetPendingDetails(backlog);
    // A page of exactly the page size waits for the next; what came is loaded all the same.
    for (int page = 0; page < 3 && !stock.HasNoPendingDetails(); ++page)
        stock.LoadDetailsTicks();
    return Ticks(stock);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TaiwanClock::Freeze(kTradingMorningUtc);
    const std::string text(fuzz::Text(data, size));
    const std::vector<std::string> lines = fuzz::Lines(text, kMostLines);

    DravelStock reply;
    ReadMatchReply(text, reply);
    LoadBacklog(text);

    // The lines as the items of a backlog, in its plain form and with an escape elsewhere in the
    // document, which makes the document reader read it. Items keep to what a JSON string holds
    // unescaped.
    std::string items;
    for (const std::string& line : lines) {
        std::string item;
        for (char c : line) {
            if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\')
                item += c;
        }
        items += (items.empty() ? "\"" : ",\"") + item + "\"";
    }
    const std::vector<MatchTick> plain = LoadBacklog(R"({"symbol":"2330","exchange":"TSE","match":[)" + items + "]}");
    const std::vector<MatchTick> escaped
        = LoadBacklog(R"({"symbol":"2330","note":"a\"b","exchange":"TSE","match":[)" + items + "]}");
    if (plain != escaped)
        std::abort();

    // The lines as live trades, each told twice.
    DravelStock live = TodaysStock();
    live.SetPendingDetails(R"({"symbol":"2330","match":[]})");
    live.LoadDetailsTicks();
    for (const std::string& line : lines) {
        live.ProcessMatch(line, true);
        const std::size_t once = live.ticks.size();
        live.ProcessMatch(line, true);
        if (live.ticks.size() != once && MatchTick::FromMatchText(line).seq > 0)
            std::abort(); // a numbered trade listed twice
    }

    // A future: the text as its details and as a content, then the lines as its live trades.
    SubscribedFuture future;
    future.tradingSession = 0;
    future.SetPendingFutureDetails(text);
    future.ProcessPending();
    future.ParseContent(text);
    for (const std::string& line : lines) {
        future.ApplyMatch(line);
        const std::size_t once = future.tickRows.size();
        future.ApplyMatch(line);
        if (future.tickRows.size() != once)
            std::abort(); // a trade listed twice
    }
    return 0;
}
