// Every request of the K-line, chips, fundamentals, holder and calendar data sets and of the match,
// snapshot, sector, signal and market-table endpoints against the simulator over HTTPS: what the
// simulator received (method, path, bearer header, body, from its request log), what the hub holds
// and posts after the reply, and that a failed reply (an HTTP error, a body that is not JSON) posts
// its code and leaves the hub as it was. One table row per request.
#include "data/ChipsRecords.h"
#include "data/DataHubEvents.h"
#include "data/FundamentalsRecords.h"
#include "data/GameCenter.h"
#include "data/HolderRecords.h"
#include "data/IndustryRecords.h"
#include "data/KLineRecords.h"
#include "data/MarketListRecords.h"
#include "data/QuoteRecords.h"
#include "tests/app/data/SimulatorHubFixture.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Passed as the first argument to the fixture's constructor and read nowhere else here.
constexpr int kWindow = 4;
// Default of Endpoint::unreadable: the code a row expects in the posted message's a field when the
// simulator is told to send a malformed body. An HTTP error is reported by its own number instead,
// 404 in these tests.
constexpr int kUnreadable = 9049;
// The code that takes the place of kUnreadable for rows that name it as their unreadable value,
// such as the estimated volume, the high/low signals and the warrant money flow. Moving an
// endpoint from one code to the other means changing its row.
constexpr int kUnreadableWithStatus = 9045;
// Serves two ends: the fixture gets it as the value of service.tuk.base, and the first test puts
// it in front of a row's path to form the expected raw_path. It ends with a slash, so the paths in
// the table start without one.
const std::string kService = "/tuk/tuk2-api/";

// A list as "count|key|first record's key|last record's key".
template <typename T>
std::string ListState(LockedRecordList<T>& list)
{
    // Held until the function returns, so that the count, the key and both end records describe
    // the list at one moment even if a reply is being applied on another thread.
    CS_AutoLock guard(list.lock);
    // An empty list key leaves two bars side by side, which is why patterns such as
    // 2\|\|2330\|2317 have a doubled separator.
    std::string state = std::to_string(list.records.size()) + "|" + list.key;
    for (const RefPtr<T>* record : { &list.records.front(), &list.records.back() }) {
        if (list.records.empty())
            break;
        // A list of one record shows that record's key twice: the basic data row, which asks for
        // one year, ends as 1|2330|2025|2025. Records between the two ends do not appear in the
        // text.
        state += "|" + std::string((*record)->KeyText());
    }
    return state;
}

// The counterpart of ListState for the signal lists, which the hub keeps as a queue of symbols
// plus one comma-joined text. Showing both lets one pattern check that they agree:
// 10\|\d{4}(,\d{4}){9} asks for a queue of ten and for ten symbols in the text.
std::string QueueState(const std::deque<std::string>& queue, const std::string& joined)
{
    return std::to_string(queue.size()) + "|" + joined;
}

using Hub = GameCenter;

// One request: how to send it, what the simulator must receive, what the hub posts and holds.
struct Endpoint {
    // Goes into SCOPED_TRACE, so a failed check inside the loops tells which row it belongs to.
    const char* name;
    // Must return true in both tests, even when the reply is going to fail: a failed reply shows
    // up in the posted message, not in this result.
    std::function<bool(Hub&)> send;
    const char* method;
    std::string path;  // after the service's prefix, as sent (percent-encoded)
    // An empty text is a check of its own: the logged request must then have no body member at
    // all.
    std::string body;  // the JSON body, or empty for none
    // Shorter than path, without the api/ prefix and the parameters: a request to
    // api/data/BU1-12181a/2330/5 is faulted through data/BU1-12181a.
    const char* route; // the simulator's route, for its faults
    // The message id that Await looks for. Several rows share an id, for example the week and
    // month K-lines, so a row has to receive its own message before the next row sends.
    int event;
    // Expected in the message's b field. In the bar rows it tells the period: 1 for day, 2 for
    // week, 3 for month. Rows without such a distinction expect 0.
    intptr_t sub;
    // Called once the message has arrived, and in the failure test also before the faulty request.
    // It must only read the hub, and it should show whatever a reply to this endpoint changes,
    // since the comparison before and after a failure sees nothing else.
    std::function<std::string(Hub&)> state;
    // Matched with regex_match, so it has to cover the whole text, and the bars between the parts
    // need escaping because a bare one means "or".
    std::string expected; // a pattern the state matches after the reply
    // Run before each send of the row, the faulty ones included. The rows that use it write into
    // the target list the key that their expected state shows, such as Y9999 for an index list or
    // AfterHours for the after-hours bars.
    std::function<void(Hub&)> prepare = {};
    // Stands behind prepare, and the rows are filled by position, so a row that only wants another
    // code still has to write {} for prepare first.
    int unreadable = kUnreadable;
    // Zero means that a failure posts the same id as a success. The calendar of a month sets it: a
    // good reply posts EventCalendarReady, a failed one EventMarketCalendarEmpty.
    int failedEvent = 0; // when a failure posts another event
};

// Used both as the argument of the methods that take a finished body and as the expected body of
// those that take a list of symbols. The latter must therefore produce exactly this text, with the
// symbols in the order given and no spaces.
const std::string kSymbols = R"({"symbols":["2330","2317"]})";

// Builds the table that both tests walk from top to bottom on one hub. Some neighbouring rows fill
// the same list, as the two largest-holder rows and the two rows on matchAndSellBuyList do, so a
// row may start with what an earlier one left there.
std::vector<Endpoint> Endpoints()
{
    // Adds only the common prefix: kline("BU1-12181a/2330/5") gives api/data/BU1-12181a/2330/5.
    // The chips, fundamentals, holder and calendar rows use it too, not just the K-lines.
    const auto kline = [](const char* code) { return std::string("api/data/") + code; };
    // Reading a row: the week K-line asks for 5 bars of 2330 and expects 5, the key 2330, a first
    // bar of any eight-digit date and a last bar of 20250312. Where a path asks for 999 but the
    // pattern says 520 weeks or 240 months, the pattern gives the number that the hub ends up
    // holding. Dates are written out only where the frozen clock fixes them; the rest stay \d
    // patterns.
    return {
        // K-line data sets: the newest bar (the frozen clock's day) ends each list.
        { "week K-line", [](Hub& h) { return h.RequestWeekKLine("2330", 5, true, false, "AnalyseKUI"); }, "GET",
            kline("BU1-12181a/2330/5"), "", "data/BU1-12181a", EventKLineReady, 2,
            [](Hub& h) { return ListState(h.weekKLineList); }, R"(5\|2330\|\d{8}\|20250312)" },
        { "month K-line", [](Hub& h) { return h.RequestMonthKLine("2330", 4, true, false, {}); }, "GET",
            kline("BU1-12179a/2330/4"), "", "data/BU1-12179a", EventKLineReady, 3,
            [](Hub& h) { return ListState(h.monthKLineList); }, R"(4\|2330\|2024\d{4}\|20250312)" },
        { "index day K-line", [](Hub& h) { return h.RequestMarketDayKLine("Y9999", 6, true, false, {}); }, "GET",
            kline("BU1-10001a/Y9999/6"), "", "data/BU1-10001a", EventMarketKLineReady, 1,
            [](Hub& h) { return ListState(h.marketKLineLists[0]); }, R"(6\|Y9999\|\d{8}\|20250312)",
            [](Hub& h) { h.marketKLineLists[0].key = "Y9999"; } },
        { "index week K-line", [](Hub& h) { return h.RequestMarketWeekKLine("Y9999", 3, false, false, {}); }, "GET",
            kline("BU1-12181a/Y9999/3"), "", "data/BU1-12181a", EventMarketKLineReady, 2,
            [](Hub& h) { return ListState(h.marketKLineLists[1]); }, R"(3\|Y9999\|\d{8}\|20250312)",
            [](Hub& h) { h.marketKLineLists[1].key = "Y9999"; } },
        { "index month K-line", [](Hub& h) { return h.RequestMarketMonthKLine("OTC99", 3, false, false, {}); }, "GET",
            kline("BU1-12179a/OTC99/3"), "", "data/BU1-12179a", EventMarketKLineReady, 3,
            [](Hub& h) { return ListState(h.marketKLineLists[2]); }, R"(3\|OTC99\|\d{8}\|20250312)",
            [](Hub& h) { h.marketKLineLists[2].key = "OTC99"; } },
        { "second day K-line", [](Hub& h) { return h.RequestSecondDayKLine("2317", 7, false, {}); }, "GET",
            kline("BU1-10001a/2317/7"), "", "data/BU1-10001a", EventSecondKLineReady, 1,
            [](Hub& h) { return ListState(h.secondDayKLineList); }, R"(7\|2317\|\d{8}\|20250312)" },
        { "light day bars", [](Hub& h) { return h.RequestDayCandleData("2330", 8, false, {}); }, "GET",
            kline("BU1-10021a/2330/8"), "", "data/BU1-10021a", EventCandleDataReady, 1,
            [](Hub& h) { return ListState(h.dayCandleList); }, R"(8\|2330\|\d{8}\|20250312)" },
        { "light week bars", [](Hub& h) { return h.RequestWeekCandleData("2330", 2, false, {}); }, "GET",
            kline("BU1-10023a/2330/2"), "", "data/BU1-10023a", EventCandleDataReady, 2,
            [](Hub& h) { return ListState(h.weekCandleList); }, R"(2\|2330\|20250307\|20250312)" },
        { "light month bars", [](Hub& h) { return h.RequestMonthCandleData("Y9999", 2, false, {}); }, "GET",
            kline("BU1-10024a/Y9999/2"), "", "data/BU1-10024a", EventCandleDataReady, 3,
            [](Hub& h) { return ListState(h.monthCandleList); }, R"(2\|Y9999\|202502\d\d\|20250312)" },
        { "index future day K-line", [](Hub& h) { return h.RequestTxfDayKLine(false, {}); }, "GET",
            kline("BU25-304988a/TXF/999"), "", "data/BU25-304988a", EventTxfDayKLineReady, 1,
            [](Hub& h) { return ListState(h.txfKLineLists[0]); }, R"(999\|TXF\|\d{8}\|20250312)",
            [](Hub& h) { h.txfKLineLists[0].key = "TXF"; } },
        { "index future week K-line", [](Hub& h) { return h.RequestTxfWeekKLine(false, {}); }, "GET",
            kline("BU25-304989a/ZTXA/999"), "", "data/BU25-304989a", EventTxfWeekKLineReady, 2,
            [](Hub& h) { return ListState(h.txfKLineLists[1]); }, R"(520\|TXF\|\d{4}W\d\d\|2025W11)",
            [](Hub& h) { h.txfKLineLists[1].key = "TXF"; } },
        { "index future month K-line", [](Hub& h) { return h.RequestTxfMonthKLine(false, {}); }, "GET",
            kline("BU25-304990a/ZTXA/999"), "", "data/BU25-304990a", EventTxfMonthKLineReady, 3,
            [](Hub& h) { return ListState(h.txfKLineLists[2]); }, R"(240\|TXF\|\d{6}\|202503)",
            [](Hub& h) { h.txfKLineLists[2].key = "TXF"; } },
        { "after-hours day K-line", [](Hub& h) { return h.RequestTxAfterHoursDayKLine(false, {}); }, "GET",
            kline("BU1-10025a/TX/999"), "", "data/BU1-10025a", EventTxfDayKLineReady, 1,
            [](Hub& h) { return ListState(h.txfAfterHoursKLineLists[0]); }, R"(999\|AfterHours\|\d{8}\|20250312)",
            [](Hub& h) { h.txfAfterHoursKLineLists[0].key = "AfterHours"; } },
        { "after-hours week K-line", [](Hub& h) { return h.RequestTxAfterHoursWeekKLine(false, {}); }, "GET",
            kline("BU1-10026a/TX/999"), "", "data/BU1-10026a", EventTxfWeekKLineReady, 2,
            [](Hub& h) { return ListState(h.txfAfterHoursKLineLists[1]); }, R"(520\|AfterHours\|\d{8}\|20250312)",
            [](Hub& h) { h.txfAfterHoursKLineLists[1].key = "AfterHours"; } },
        { "after-hours month K-line", [](Hub& h) { return h.RequestTxAfterHoursMonthKLine(false, {}); }, "GET",
            kline("BU1-10027a/TX/999"), "", "data/BU1-10027a", EventTxfMonthKLineReady, 3,
            [](Hub& h) { return ListState(h.txfAfterHoursKLineLists[2]); }, R"(240\|AfterHours\|\d{8}\|20250312)",
            [](Hub& h) { h.txfAfterHoursKLineLists[2].key = "AfterHours"; } },
        // Chips data sets: in reply order, the newest day first.
        { "stock institutional rows", [](Hub& h) { return h.RequestCorporateData("2330", 5, false, true, {}); }, "GET",
            kline("BU1-10002a/2330/5"), "", "data/BU1-10002a", EventCorporateDataReady, 0,
            [](Hub& h) { return ListState(h.corporateLists[0]); }, R"(5\|2330\|20250311\|\d{8})" },
        { "index institutional rows", [](Hub& h) { return h.RequestCorporateData("001", 5, false, true, {}); }, "GET",
            kline("BU1-10002a/001/5"), "", "data/BU1-10002a", EventCorporateDataReady, 0,
            [](Hub& h) { return ListState(h.corporateLists[1]); }, R"(5\|001\|20250311\|\d{8})",
            [](Hub& h) { h.corporateLists[1].key = "001"; } },
        { "market institutional table", [](Hub& h) { return h.RequestMarketCorporateData(false, {}); }, "GET",
            kline("BU1-10005b"), "", "data/BU1-10005b", EventMarketCorporateDataReady, 0,
            [](Hub& h) { return ListState(h.marketCorporateList); }, R"(4\|\|Y9999\|GB999)" },
        { "market institutional history", [](Hub& h) { return h.RequestMarketCorporateHistory("X9999", 10, false, {}); },
            "GET", kline("BU1-10003a/X9999/10"), "", "data/BU1-10003a", EventMarketCorporateHistoryReady, 2,
            [](Hub& h) { return ListState(h.marketCorporateHistoryLists[1]); }, R"(10\|\|20250311\|\d{8})" },
        // A day's futures chips come after its futures' session: in session the newest is the day before's.
        { "index future chips", [](Hub& h) { return h.RequestTxfChips(20, false, {}); }, "GET",
            kline("BU1-10012a/TXF/20"), "", "data/BU1-10012a", EventTxfChipsReady, 0,
            [](Hub& h) { return ListState(h.txfChipsList); }, R"(20\|\|20250311\|\d{8})" },
        // Fundamentals and holders, each list under the symbol.
        { "basic data", [](Hub& h) { return h.RequestBasicData("2330", 1, true, {}); }, "GET",
            kline("BU25-14681a/2330/1"), "", "data/BU25-14681a", EventBasicDataReady, 0,
            [](Hub& h) { return ListState(h.basicDataList); }, R"(1\|2330\|2025\|2025)" },
        { "capital expenditure", [](Hub& h) { return h.RequestCapitalExpenditure("2330", false, {}); }, "GET",
            kline("BU25-15031a/2330/20"), "", "data/BU25-15031a", EventCapitalExpenditureReady, 0,
            [](Hub& h) { return ListState(h.capitalExpenditureList); }, R"(20\|2330\|2024\|2005)" },
        { "ETF dividends", [](Hub& h) { return h.RequestEtfDividends("0050", 4, {}, false); }, "GET",
            kline("BU1-10028a/0050/4"), "", "data/BU1-10028a", EventEtfDividendsReady, 0,
            [](Hub& h) { return ListState(h.etfDividendList); }, R"(4\|0050\|2025H1\|2023H2)" },
        { "indicators", [](Hub& h) { return h.RequestIndicatorData("2330", 4, false, {}); }, "GET",
            kline("BU1-12189a/2330/4"), "", "data/BU1-12189a", EventIndicatorDataReady, 0,
            [](Hub& h) { return ListState(h.indicatorList); }, R"(4\|2330\|20250311\|20250306)" },
        { "net profit", [](Hub& h) { return h.RequestNetProfileData("001", 8, false, {}); }, "GET",
            kline("BU1-10017a/001/8"), "", "data/BU1-10017a", EventNetProfileDataReady, 0,
            [](Hub& h) { return ListState(h.netProfileList); }, R"(8\|001\|20250312\|20250303)" },
        { "season dividends", [](Hub& h) { return h.RequestSeasonDividends("2330", 3, false, {}); }, "GET",
            kline("BU1-10011a/2330/3"), "", "data/BU1-10011a", EventSeasonDividendsReady, 0,
            [](Hub& h) { return ListState(h.seasonDividendList); }, R"(3\|2330\|2024\|2022)" },
        { "shareholding distribution", [](Hub& h) { return h.RequestShareHoldingDistribution("2330", 2, false, {}); },
            "GET", kline("BU1-10013a/2330/2"), "", "data/BU1-10013a", EventShareHoldingDistributionReady, 0,
            [](Hub& h) { return ListState(h.shareHoldingDistributionList); }, R"(2\|2330\|20250307\|20250227)" },
        { "directors' holdings", [](Hub& h) { return h.RequestSupervisorHoldings("2330", 3, false, {}); }, "GET",
            kline("BU25-15030a/2330/3"), "", "data/BU25-15030a", EventSupervisorHoldingsReady, 0,
            [](Hub& h) { return ListState(h.supervisorHoldingList); }, R"(3\|2330\|20250307\|20250221)" },
        { "pledging", [](Hub& h) { return h.RequestShareHoldingStaking("2330", false, {}); }, "GET",
            kline("BU1-10035a/2330/1"), "", "data/BU1-10035a", EventShareHoldingStakingReady, 0,
            [](Hub& h) { return ListState(h.shareHoldingStakingList); }, R"(\d+\|2330\|202502\|202502)" },
        { "largest holders", [](Hub& h) { return h.RequestShareHolders10016("2330", false, {}); }, "GET",
            kline("BU1-10016a/2330/10"), "", "data/BU1-10016a", EventShareHoldersReady, 1,
            [](Hub& h) { return ListState(h.shareHolderList); }, R"(10\|2330\|1\|10)" },
        { "largest holders before", [](Hub& h) { return h.RequestShareHolders10020("2330", false, {}); }, "GET",
            kline("BU1-10020a/2330/10"), "", "data/BU1-10020a", EventShareHoldersReady, 2,
            [](Hub& h) {
                // The row above already leaves this list as 10|2330|1|10, so the list text alone
                // would match even if this reply changed nothing. The first holder is therefore
                // also asked for its column4 and column4B.
                auto first = h.shareHolderList.At(0);
                // The suffix appears only when a first record exists and both columns hold text;
                // otherwise it is left out and the pattern, which ends in both, does not match.
                return ListState(h.shareHolderList) + (first && !first->column4.empty() && !first->column4B.empty() ? "|both" : "");
            },
            R"(10\|2330\|1\|10\|both)" },
        // Calendars.
        { "open market calendar", [](Hub& h) { return h.RequestMarketCalendar("", false, {}); }, "GET",
            kline("D7-14600b/"), "", "data/D7-14600b", EventMarketCalendarEmpty, 0,
            [](Hub& h) {
                // The first entry's category is added to the state because the key and the
                // four-digit record keys say nothing about how the entry was classified.
                auto first = h.marketCalendarList.At(0);
                // Without a first record the number is -2, which the pattern's [0-6] refuses, as
                // it does any other negative index.
                return ListState(h.marketCalendarList) + "|" + std::to_string(first ? first->categoryIndex : -2);
            },
            R"([1-9]\d*\|\|\d{4}\|\d{4}\|[0-6])" },
        { "market calendar of a month", [](Hub& h) { return h.RequestMarketCalendar("202503", false, {}); }, "GET",
            kline("D7-14600b/202503"), "", "data/D7-14600b", EventCalendarReady, 0,
            [](Hub& h) { return ListState(h.calendarList); }, R"([1-9]\d*\|\|\d{4}\|\d{4})", {}, kUnreadable,
            EventMarketCalendarEmpty },
        { "stock calendar 10036", [](Hub& h) { return h.RequestStockCalendar10036("2330", false, {}); }, "GET",
            kline("BU1-10036a/2330/999"), "", "data/BU1-10036a", EventCalendarReady, 0,
            [](Hub& h) { return ListState(h.calendarList); }, R"(24\|2330\|2330\|2330)" },
        { "stock calendar 10033", [](Hub& h) { return h.RequestStockCalendar10033("2330", false, {}); }, "GET",
            kline("BU1-10033a/2330/999"), "", "data/BU1-10033a", EventStockCalendar10033Ready, 0,
            [](Hub& h) {
                // In this list both end keys are just the symbol 2330, so they cannot tell one
                // entry from another. The first entry's date and label are added to show that its
                // contents were read.
                auto first = h.stockCalendar10033List.At(0);
                // The pattern wants an even count, a date in 2025 and the label after the colon.
                // With no first record nothing follows the last bar, and the match fails.
                return ListState(h.stockCalendar10033List) + "|" + (first ? first->text3 + ":" + first->text4 : "");
            },
            R"((\d*[02468])\|2330\|2330\|2330\|2025\d{4}:除息交易日)" },
        { "stock calendar 10034", [](Hub& h) { return h.RequestStockCalendar10034("2330", false, {}); }, "GET",
            kline("BU1-10034a/2330/999"), "", "data/BU1-10034a", EventStockCalendar10034Ready, 0,
            [](Hub& h) {
                // Looks at the last entry, unlike the other rows, because the value to check,
                // category 11, is expected at the end of the list.
                auto last = h.stockCalendar10034List.At(static_cast<size_t>(h.stockCalendar10034List.Count() - 1));
                // A matching state looks like 24|2330|2330|2330|11, where the count may be any
                // even number. A missing last entry leaves the suffix empty, which the pattern
                // does not accept.
                return ListState(h.stockCalendar10034List) + "|" + (last ? std::to_string(last->categoryIndex) : "");
            },
            R"((\d*[02468])\|2330\|2330\|2330\|11)" },
        // Latest matches and snapshots of a batch.
        { "match", [](Hub& h) { return h.RequestMatch(kSymbols, 2, true, {}); }, "POST", "api/stock/match", kSymbols,
            "stock/match", EventMatchReady2, 0, [](Hub& h) { return ListState(h.matchLists[0]); }, R"(2\|2\|2330\|2317)" },
        { "match and sell/buy", [](Hub& h) { return h.RequestMatchAndSellBuy(kSymbols, 6, true, {}); }, "POST",
            "api/stock/match", kSymbols, "stock/match", EventMatchReady, 6,
            [](Hub& h) {
                // The next row fills this same list and expects the same count and keys. Only the
                // suffix shows that, for this request, the sell/buy text has been filled in by the
                // time the message is posted.
                auto first = h.matchAndSellBuyList.At(0);
                return ListState(h.matchAndSellBuyList) + (first && !first->sellBuyText.empty() ? "|completed" : "");
            },
            R"(2\|\|2330\|2317\|completed)" },
        { "sell/buy after match", [](Hub& h) { return h.RequestSellBuyAfterMatch(kSymbols, 3, false, {}); }, "POST",
            "api/stock/sellBuy", kSymbols, "stock/sellBuy", EventMatchReady, 3,
            [](Hub& h) { return ListState(h.matchAndSellBuyList); }, R"(2\|\|2330\|2317)" },
        { "stock futures match", [](Hub& h) { return h.RequestStockFuturesMatch(kSymbols, false, {}); }, "POST",
            "api/futures/stockFuturesMatch", kSymbols, "stockFuturesMatch", EventStockFuturesMatchReady, 0,
            [](Hub& h) { return ListState(h.stockFuturesMatchList); }, R"(2\|\|[A-Z]{2}F\|[A-Z]{2}F)" },
        { "quote", [](Hub& h) { return h.RequestQuote(kSymbols, true, false, {}); }, "POST", "api/stock/quote", kSymbols,
            "stock/quote", EventQuoteReady, 0, [](Hub& h) { return h.quoteText.Get().substr(0, 20); },
            R"(\{"data":\[\{"symbol.*)" },
        { "best five", [](Hub& h) { return h.RequestBest5(kSymbols, {}, true); }, "POST", "api/stock/best5", kSymbols,
            "stock/best5", EventBest5Ready, 0, [](Hub& h) { return ListState(h.best5List); }, R"(2\|\|2330\|2317)" },
        { "sell/buy", [](Hub& h) { return h.RequestSellBuy({ "2330", "2317" }, false, {}); }, "POST", "api/stock/sellBuy",
            kSymbols, "stock/sellBuy", EventSellBuyReady, 0, [](Hub& h) { return ListState(h.sellBuyList); },
            R"(2\|\|2330\|2317)" },
        { "minute bars", [](Hub& h) { return h.RequestMultiMinuteKLine(kSymbols, {}, false); }, "POST", "api/stock/mks",
            kSymbols, "stock/mks", EventMultiMinuteKLineReady, 0,
            [](Hub& h) { return h.multiMinuteKLineText.Get().substr(0, 30); }, R"(\{"data":\[\{"symbol":"2330".*)" },
        { "estimated volume", [](Hub& h) { return h.RequestEstimatedVolume({ "2330", "2317" }, {}, true); }, "POST",
            "api/strategy/estimate/volume", kSymbols, "estimate/volume", EventEstimatedVolumeReady, 0,
            [](Hub& h) { return ListState(h.estimatedVolumeList); }, R"(2\|\|2330\|2317)", {}, kUnreadableWithStatus },
        // Sectors, concepts, signal lists and market tables.
        { "main sector summary", [](Hub& h) { return h.RequestMainSectorSummary(false, {}); }, "GET",
            "api/realtime/mainSectorSummary", "", "mainSectorSummary", EventSectorSummaryReady, 0,
            [](Hub& h) { return ListState(h.SectorListsOf({}).summaries[3]); }, R"([1-9]\d*\|\|[^|]+\|[^|]+)" },
        { "sector summary", [](Hub& h) { return h.RequestSectorSummary(false, {}); }, "GET", "api/realtime/sectorSummary",
            "", "sectorSummary", EventSectorSummaryReady, 0, [](Hub& h) { return ListState(h.SectorListsOf({}).summaries[0]); },
            R"([1-9]\d*\|\|[^|]+\|[^|]+)" },
        { "concepts", [](Hub& h) { return h.RequestConcepts({}, false); }, "GET", "api/sc/concept", "", "concept",
            EventConceptsReady, 0, [](Hub& h) { return ListState(h.conceptList); }, R"(10\|\|AI伺服器\|[^|]+)" },
        { "concept stocks", [](Hub& h) { return h.RequestConceptStocks("電動車", {}, false); }, "GET",
            "api/sc/conceptSymbol/%E9%9B%BB%E5%8B%95%E8%BB%8A", "", "conceptSymbol", EventConceptStocksReady, 0,
            [](Hub& h) { return ListState(h.conceptStockList); }, R"([1-9]\d*\|電動車\|\d{4}\|\d{4})" },
        { "high/low signals", [](Hub& h) { return h.RequestHighLowMatch({ "2330", "2317" }, false, {}); }, "POST",
            "api/ostrel/highLow/match", kSymbols, "highLow/match", EventHighLowMatchReady, 0,
            [](Hub& h) { return ListState(h.highLowMatchList); }, R"([1-9]\d*\|2330,2317\|[HL]\d{8}\|[HL]\d{8})", {},
            kUnreadableWithStatus },
        { "index long signals", [](Hub& h) { return h.RequestTaiexLong({}, false); }, "GET", "api/quorvex/taiexLong", "",
            "taiexLong", EventTaiexLongReady, 0,
            [](Hub& h) { return QueueState(h.symbolQueues.Get()[Hub::TaiexLongQueue], h.listSymbolText.Get()); },
            R"(10\|\d{4}(,\d{4}){9})", {}, kUnreadableWithStatus },
        { "index short signals", [](Hub& h) { return h.RequestTaiexShort({}, false); }, "GET", "api/quorvex/taiexShort", "",
            "taiexShort", EventTaiexShortReady, 0,
            [](Hub& h) { return QueueState(h.symbolQueues.Get()[Hub::TaiexShortQueue], h.listSymbolText.Get()); },
            R"(10\|\d{4}(,\d{4}){9})", {}, kUnreadableWithStatus },
        { "warrant money flow", [](Hub& h) { return h.RequestWarrantMoneyFlow({}, false); }, "GET",
            "api/realtime/warrantMoneyFlowAll", "", "warrantMoneyFlowAll", EventWarrantMoneyFlowReady, 0,
            [](Hub& h) {
                // Both amounts of the first record must be above zero for the suffix to appear, so
                // a record whose numbers stayed at zero fails the row although its symbol is
                // right.
                auto first = h.warrantMoneyFlowList.At(0);
                return ListState(h.warrantMoneyFlowList) + (first && first->firstFlow > 0 && first->secondFlow > 0 ? "|flows" : "");
            },
            R"([1-9]\d*\|\|\d{4}\|\d{4}\|flows)", {}, kUnreadableWithStatus },
        { "treasury shares", [](Hub& h) { return h.RequestTreasuryShares(false, {}); }, "GET", "api/data/BU1-10040b", "",
            "data/BU1-10040b", EventTreasurySharesReady, 0,
            [](Hub& h) {
                // The two texts are shown as they are, and the pattern requires digits only in
                // both: an empty text, a sign or a thousands separator fails the row.
                auto first = h.treasurySharesList.At(0);
                return ListState(h.treasurySharesList) + (first ? "|" + first->text2 + "|" + first->text3 : "");
            },
            R"(6\|\|\d{4}\|\d{4}\|\d+\|\d+)" },
    };
}

// Both tests run against one simulator, started for the whole suite, so its request log and its
// faults outlive a single row. The tests deal with that by emptying the log before a request and
// by setting each fault for one use.
class MarketDataSim : public SimulatorHubFixture {
protected:
    MarketDataSim() : SimulatorHubFixture(kWindow, { { "service.tuk.base", kService } }) { }

    // A clock rate of 0 keeps the simulator's time still. The fixed dates in the table, such as
    // 20250312 for the newest bar, depend on it and would stop matching if the clock ran on into
    // another day.
    static void SetUpTestSuite() { StartSimulator({ "--clock-rate", "0" }); }
    static void TearDownTestSuite() { StopSimulator(); }

    void SetUp() override
    {
        // Has to come first, since the steps below already use m_hub and the message record.
        SimulatorHubFixture::SetUp();
        // A fatal assertion in the base class only leaves the base class's SetUp, not this one.
        // Without this check the code would go on with a fixture that is half set up.
        if (HasFatalFailure())
            return;
        // The hub keeps a token only for a member whose record is loaded.
        m_hub->loginState.Set(2);
        // The token has to be there before a row sends anything: the first test expects a bearer
        // header on each request.
        ASSERT_TRUE(m_hub->RequestAuthToken(false, {}));
        // Waiting here also keeps the token's own messages from mixing with those of the first
        // row. A non-zero a is a failure code, and SetUp then ends with a fatal failure, so the
        // test body does not run.
        const std::optional<RecordedUiMessage> token = Await(EventAuthTokenReady);
        ASSERT_TRUE(token && token->a == 0) << "no market-data token";
    }

    // The first message with the id posted from now on (busy notices count their ends), or nothing
    // after the time limit.
    std::optional<RecordedUiMessage> Await(int id)
    {
        // One limit for the whole wait, not for each message. The steady clock keeps it unaffected
        // by changes to the system time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (std::chrono::steady_clock::now() < deadline) {
            // Messages with other ids are passed over and not kept for a later call. Await must
            // therefore be called in the order in which the messages are expected.
            for (const RecordedUiMessage& message : m_messages.Take()) {
                // Counted before the id is compared, and only up to the message that is returned:
                // a busy notice posted after that one does not count for the caller.
                if (message.id == EventBusyIndicator && message.a == 0)
                    ++m_busyEnded;
                if (message.id == id)
                    return message;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return std::nullopt;
    }

    // The REST requests the simulator logged since the log was last emptied.
    static std::vector<TreeNode> Logged()
    {
        std::string text;
        // Any failure here, or in the parsing below, gives an empty result. The caller asserts
        // that the result is not empty, so the problem is reported there and does not pass as a
        // request that was checked.
        if (s_sim->Request("GET", "/_sim/log?kind=http", {}, {}, &text) != 200)
            return {};
        TreeNode log;
        // The log's text is placed as the value of a member named log, so a reply of [a,b] is
        // parsed as {"log":[a,b]} and ParseObject gets an object.
        if (!JsonDocument(&log).ParseObject("{\"log\":" + text + "}"))
            return {};
        std::vector<TreeNode> entries;
        // The entries of the array are walked as successive children with the name log: FindChild
        // gives the first, and FindNext goes on from there until it returns null.
        for (TreeNode* entry = log.FindChild("log"); entry; entry = log.FindNext())
            entries.push_back(*entry);
        return entries;
    }

    // ASSERT_EQ needs a function that returns void, and on failure it leaves only this helper. The
    // test is marked as failed, but the caller goes on.
    static void ClearLog() { ASSERT_EQ(s_sim->Request("DELETE", "/_sim/log"), 200); }

    static void Fault(const std::string& route, const std::string& what)
    {
        // The second argument is a ready-made JSON member, not a plain value: with "status":404
        // the message becomes {"route":"data/BU1-12181a","status":404,"times":1}. One use is
        // enough for the single request that follows and leaves the first, good reply of a later
        // row alone.
        ASSERT_EQ(s_sim->Control("fault", "{\"route\":\"" + route + "\"," + what + ",\"times\":1}"), 200);
    }

    // Only the first test reads it and sets it back to zero before each request. By then it also
    // holds the ends counted while SetUp waited for the token.
    int m_busyEnded { 0 };
};

TEST_F(MarketDataSim, EveryRequestReachesTheCentreAndItsReplyFillsTheHub)
{
    // An ASSERT that fails in this loop ends the whole test, so later rows are not run; an EXPECT
    // that fails lets the row and the table continue.
    for (const Endpoint& e : Endpoints()) {
        SCOPED_TRACE(e.name);
        if (e.prepare)
            e.prepare(*m_hub);
        // Makes the first entry of the log read below the request of this row and not one from an
        // earlier row or from the token request.
        ClearLog();
        m_busyEnded = 0;
        ASSERT_TRUE(e.send(*m_hub));
        const std::optional<RecordedUiMessage> event = Await(e.event);
        ASSERT_TRUE(event) << "no event " << e.event;
        EXPECT_EQ(event->a, 0);
        EXPECT_EQ(event->b, e.sub);
        // Await stops counting at the row's message, so this also requires that the hub ends its
        // busy notice before it posts that message.
        EXPECT_GE(m_busyEnded, 1);
        const std::string state = e.state(*m_hub);
        EXPECT_TRUE(std::regex_match(state, std::regex(e.expected))) << state;

        // Read only after the message has come, when the request has been answered and its entry
        // can carry a status.
        std::vector<TreeNode> logged = Logged();
        ASSERT_FALSE(logged.empty());
        // Not const, because GetOrAddChild may add to the entry. A member missing from the log
        // thus shows up as a failed comparison and not as a null pointer.
        TreeNode& request = logged.front();
        EXPECT_EQ(request.GetOrAddChild("method")->value, e.method);
        // The path is compared undecoded. The concept row needs this: its three characters are
        // sent as nine escaped UTF-8 bytes, %E9%9B%BB%E5%8B%95%E8%BB%8A.
        EXPECT_EQ(request.GetOrAddChild("raw_path")->value, kService + e.path);
        EXPECT_EQ(request.GetOrAddChild("status")->value, "200");
        // The log masks the token but keeps the scheme.
        EXPECT_EQ(request.GetOrAddChild("headers")->GetOrAddChild("Authorization")->value, "Bearer ***");
        if (!e.body.empty()) {
            EXPECT_EQ(request.GetOrAddChild("body")->value, e.body);
            EXPECT_EQ(request.GetOrAddChild("headers")->GetOrAddChild("Content-Type")->value,
                "application/json; charset=UTF-8");
        } else {
            // Uses FindChild because GetOrAddChild would create the very member whose absence is
            // being checked.
            EXPECT_EQ(request.FindChild("body"), nullptr);
        }
    }
}

TEST_F(MarketDataSim, AFailedOrUnreadableReplyPostsItsCodeAndLeavesTheHubAsItWas)
{
    // Each row sends three requests: a good one, one answered with status 404 and one answered
    // with a malformed body.
    for (const Endpoint& e : Endpoints()) {
        SCOPED_TRACE(e.name);
        // A first reply fills the hub; the failed ones must leave it so.
        if (e.prepare)
            e.prepare(*m_hub);
        // Without this the lists might be empty, and a failure that wrongly cleared them would go
        // unnoticed.
        ASSERT_TRUE(e.send(*m_hub));
        ASSERT_TRUE(Await(e.event));
        // Only the failed requests wait for this id; the good reply above is still awaited under
        // e.event.
        const int event = e.failedEvent ? e.failedEvent : e.event;
        // The history names no list after a failure.
        const intptr_t sub = e.event == EventMarketCorporateHistoryReady ? -1 : e.sub;
        // Pairs the JSON member handed to Fault with the code expected in the message's a field.
        struct Failure {
            const char* fault;
            int error;
        };
        // The 404 must come through as 404 for each row, while the code for the malformed body is
        // the row's own, 9049 unless it names 9045.
        for (const Failure& failure : { Failure { "\"status\":404", 404 }, Failure { "\"body\":\"malformed\"", e.unreadable } }) {
            SCOPED_TRACE(failure.fault);
            // Set after the good reply has arrived, since the fault is used up by the next request
            // to the route.
            Fault(e.route, failure.fault);
            if (e.prepare)
                e.prepare(*m_hub);
            // Taken after prepare, so that a key written by prepare is part of both texts and is
            // not mistaken for a change made by the failed reply.
            const std::string before = e.state(*m_hub);
            ASSERT_TRUE(e.send(*m_hub));
            const std::optional<RecordedUiMessage> posted = Await(event);
            ASSERT_TRUE(posted);
            EXPECT_EQ(posted->a, failure.error);
            // For the market institutional history a good reply posts 2 here and a failed one -1;
            // the other rows expect the same number in both cases.
            EXPECT_EQ(posted->b, sub);
            // Checked after the message has been received, so a change made before posting is
            // caught. The second failure starts from the state that the first one left, which this
            // line has just shown to be unchanged.
            EXPECT_EQ(e.state(*m_hub), before);
        }
    }
}

} // namespace
