/*
 * Each frame, Run counts down the armed steps and either passes a step whose list is held or sends
 * its request; OnReply takes the answer and arms the step after it, or the same step again after a
 * refusal. The countdowns say when a step is due, and the asked flags say whose refusal still
 * counts. Two tests of a list drive this: Holds wants records before a request is skipped, while
 * KeyedFor is content with an empty answer for the right stock. A fund's distributions run beside
 * the chain with their own countdown, flag and retry.
 */
#include "screens/report/ReportRequestChain.h"

#include "data/DataHubEvents.h"
#include "data/DataSetReplies.h"
#include "data/FundamentalsRecords.h"
#include "data/GameCenter.h"
#include "data/HolderRecords.h"
#include "data/KLineRecords.h"
#include "shell/Countdown.h"

namespace {

constexpr int kCandleCount = 999;
constexpr int kStatementCount = 999;
constexpr int kSummaryCount = 99;
constexpr int kDividendCount = 99;
constexpr int kDistributionCount = 50;
constexpr int kRevenueCount = 999;
constexpr int kBasicCount = 99;

// The three candle replies share one event; its sub-argument carries these values and tells them
// apart.
enum KLineKind : int { DayKLines = 1, WeekKLines = 2, MonthKLines = 3 };

bool IsFund(const std::string& symbol)
{
    return !symbol.empty() && symbol[0] == '0';
}

// A list counts as held only with at least that many records of the stock shown.
template <typename T>
bool Holds(LockedRecordList<T>& list, const std::string& symbol, int least = 1)
{
    return list.Count() >= least && KeyIs(list, symbol);
}

// Decides in Run whether a request can be skipped. Thirty day candles of the right stock do not
// count as held, since kFewestDays is 31.
bool Holds(GameCenter& hub, ReportRequestChain::Step step, const std::string& symbol)
{
    switch (step) {
    case ReportRequestChain::DayCandles:
        return Holds(hub.dayKLineList, symbol, ReportRequestChain::kFewestDays);
    case ReportRequestChain::WeekCandles:
        return Holds(hub.weekKLineList, symbol);
    case ReportRequestChain::MonthCandles:
        return Holds(hub.monthKLineList, symbol);
    case ReportRequestChain::Performance:
        return Holds(hub.performanceList, symbol);
    case ReportRequestChain::PerformanceSummary:
        return Holds(hub.performanceSummaryList, symbol);
    case ReportRequestChain::Dividends:
        // A fund's distributions too, once answered (an answer of none included).
        return Holds(hub.seasonDividendList, symbol) && (!IsFund(symbol) || KeyIs(hub.etfDividendList, symbol));
    case ReportRequestChain::MonthlyRevenue:
        return Holds(hub.monthlyRevenueList, symbol);
    case ReportRequestChain::CapitalExpenditure:
        return Holds(hub.capitalExpenditureList, symbol);
    case ReportRequestChain::BasicData:
        return Holds(hub.basicDataList, symbol);
    case ReportRequestChain::kStepCount:
        break;
    }
    return false;
}

// Whether the step's list was last filled for the symbol (with rows or without).
bool KeyedFor(GameCenter& hub, ReportRequestChain::Step step, const std::string& symbol)
{
    // No least count applies here, so an answer without rows still lets OnReply move on instead of
    // asking for the same empty list again.
    switch (step) {
    case ReportRequestChain::DayCandles:
        return KeyIs(hub.dayKLineList, symbol);
    case ReportRequestChain::WeekCandles:
        return KeyIs(hub.weekKLineList, symbol);
    case ReportRequestChain::MonthCandles:
        return KeyIs(hub.monthKLineList, symbol);
    case ReportRequestChain::Performance:
        return KeyIs(hub.performanceList, symbol);
    case ReportRequestChain::PerformanceSummary:
        return KeyIs(hub.performanceSummaryList, symbol);
    case ReportRequestChain::Dividends:
        // A fund's distributions are left out, because the chain does not wait for them.
        return KeyIs(hub.seasonDividendList, symbol);
    case ReportRequestChain::MonthlyRevenue:
        return KeyIs(hub.monthlyRevenueList, symbol);
    case ReportRequestChain::CapitalExpenditure:
        return KeyIs(hub.capitalExpenditureList, symbol);
    case ReportRequestChain::BasicData:
        return KeyIs(hub.basicDataList, symbol);
    case ReportRequestChain::kStepCount:
        break;
    }
    return false;
}

// Sends the request and leaves the bookkeeping to Run, which sets the asked flags right after the
// call.
void Send(GameCenter& hub, ReportRequestChain::Step step, const std::string& symbol, const std::string& tag)
{
    switch (step) {
    case ReportRequestChain::DayCandles:
        hub.RequestDayKLine(symbol, kCandleCount, true, false, tag);
        break;
    case ReportRequestChain::WeekCandles:
        hub.RequestWeekKLine(symbol, kCandleCount, true, false, tag);
        break;
    case ReportRequestChain::MonthCandles:
        hub.RequestMonthKLine(symbol, kCandleCount, true, false, tag);
        break;
    case ReportRequestChain::Performance:
        hub.RequestPerformance(symbol, kStatementCount, true, tag);
        break;
    case ReportRequestChain::PerformanceSummary:
        hub.RequestPerformanceSummary(symbol, kSummaryCount, true, tag);
        break;
    case ReportRequestChain::Dividends:
        hub.RequestSeasonDividends(symbol, kDividendCount, true, tag);
        // A fund's distributions come beside its yearly dividends; nothing waits for them.
        if (IsFund(symbol))
            hub.RequestEtfDividends(symbol, kDistributionCount, tag, true);
        break;
    case ReportRequestChain::MonthlyRevenue:
        hub.RequestMonthlyRevenue(symbol, kRevenueCount, true, tag);
        break;
    case ReportRequestChain::CapitalExpenditure:
        hub.RequestCapitalExpenditure(symbol, true, tag);
        break;
    case ReportRequestChain::BasicData:
        hub.RequestBasicData(symbol, kBasicCount, true, tag);
        break;
    case ReportRequestChain::kStepCount:
        break;
    }
}

} // namespace

// Clearing the asked flags makes a late refusal of an earlier request fall through as ignored,
// while a late success is still taken if its list is keyed for the stock shown.
void ReportRequestChain::Restart()
{
    countdowns = {};
    asked = {};
    retry.Clear();
    etfCountdown = 0;
    etfAsked = false;
    etfRetry.Clear();
    // Has to follow the reset of all countdowns above, which would otherwise disarm the first step
    // as well.
    countdowns[DayCandles] = kNextFrame;
}

bool ReportRequestChain::OnDistributionsReply(GameCenter& hub, int error)
{
    if (error == 0) {
        etfAsked = false;
        // Took wants a countdown to write to; a scrap variable keeps a success from touching the
        // real one.
        float unused = 0;
        etfRetry.Took(&hub, 0, 0, unused);
        return true;
    }
    // The flag is dropped with the first refusal, so a second one for the same request does not
    // reach the retry.
    if (etfAsked) {
        etfAsked = false;
        etfRetry.Took(&hub, 0, error, etfCountdown);
    }
    return false;
}

// A step is armed while its countdown is above zero. The fund's own countdown is not looked at, so
// a pending repeat of the distributions does not keep the chain from being idle.
bool ReportRequestChain::IsIdle() const
{
    for (float countdown : countdowns) {
        if (countdown > 0)
            return false;
    }
    return true;
}

bool ReportRequestChain::Run(GameCenter& hub, const std::string& symbol, const std::string& tag, float elapsed)
{
    // This repeat runs apart from the steps below and has no effect on the return value.
    if (RunsOut(etfCountdown, elapsed) && IsFund(symbol)) {
        hub.RequestEtfDividends(symbol, kDistributionCount, tag, true);
        etfAsked = true;
    }
    // Ascending order matters: a held step arms its successor, which this same loop visits next.
    // With all nine lists held, an armed first step leads through to BasicData and true in one
    // call.
    for (int s = 0; s < kStepCount; ++s) {
        const auto step = static_cast<Step>(s);
        if (!RunsOut(countdowns[static_cast<std::size_t>(s)], elapsed))
            continue;
        if (!Holds(hub, step, symbol)) {
            Send(hub, step, symbol, tag);
            // Marks the request as this chain's own, without which OnReply would ignore its
            // refusal and the step would not be asked again.
            asked[static_cast<std::size_t>(s)] = true;
            // Send asked for the distributions along with the dividends, so their refusal has to
            // be recognised too.
            if (step == Dividends && IsFund(symbol))
                etfAsked = true;
            continue;
        }
        // Returning here also keeps the line below from writing past the last countdown, as
        // BasicData has no successor.
        if (step == BasicData)
            return true;
        // The next step runs out later in this same pass.
        countdowns[static_cast<std::size_t>(s + 1)] = elapsed;
    }
    return false;
}

// Goes by the keys alone, so a list answered with no rows counts as kept.
bool ReportRequestChain::ListsKeptFor(GameCenter& hub, const std::string& symbol)
{
    for (int s = 0; s < kStepCount; ++s) {
        if (!KeyedFor(hub, static_cast<Step>(s), symbol))
            return false;
    }
    return true;
}

// Names the same events as the switch in OnReply, so the two must change together. The
// distributions' event is not among them; OnDistributionsReply handles that reply.
bool ReportRequestChain::IsChainReply(int event)
{
    switch (event) {
    case EventKLineReady:
    case EventPerformanceReady:
    case EventPerformanceSummaryReady:
    case EventSeasonDividendsReady:
    case EventMonthlyRevenueReady:
    case EventCapitalExpenditureReady:
    case EventBasicDataReady:
        return true;
    default:
        return false;
    }
}

// First maps the event to the step it answers, then treats a refusal and a success separately. A
// success need not have been asked for by this chain: any reply that leaves the step's list keyed
// for the symbol moves it on.
ReportRequestChain::Reply ReportRequestChain::OnReply(GameCenter& hub, const std::string& symbol, int event, int error,
    int subArgument)
{
    // The step the reply answers, whose list must now be the shown stock's, and the step it arms.
    Step step = kStepCount;
    // Stays kStepCount for BasicData, which returns before next is used as a subscript.
    Step next = kStepCount;
    switch (event) {
    case EventKLineReady:
        // The week reply moves on to the month candles: a stock without week candles answers with
        // none, and asking again would only bring none again.
        if (subArgument == DayKLines) {
            step = DayCandles;
            next = WeekCandles;
        } else if (subArgument == WeekKLines) {
            step = WeekCandles;
            next = MonthCandles;
        } else if (subArgument == MonthKLines) {
            step = MonthCandles;
            next = Performance;
        }
        break;
    case EventPerformanceReady:
        step = Performance;
        next = PerformanceSummary;
        break;
    case EventPerformanceSummaryReady:
        step = PerformanceSummary;
        next = Dividends;
        break;
    case EventSeasonDividendsReady:
        step = Dividends;
        next = MonthlyRevenue;
        break;
    case EventMonthlyRevenueReady:
        step = MonthlyRevenue;
        next = CapitalExpenditure;
        break;
    case EventCapitalExpenditureReady:
        step = CapitalExpenditure;
        next = BasicData;
        break;
    case EventBasicDataReady:
        step = BasicData;
        break;
    default:
        break;
    }
    // Reached by foreign events and by candle replies whose sub-argument is none of the three
    // kinds.
    if (step == kStepCount)
        return Reply::Ignored;
    const auto s = static_cast<std::size_t>(step);
    if (error != 0) {
        // Only a refusal of what this chain asked and still waits for is asked again.
        if (!asked[s])
            return Reply::Ignored;
        // Cleared before the retry, so a duplicate refusal neither counts twice nor shows a second
        // error box.
        asked[s] = false;
        // Gets the refused step's own countdown, not the next one's; when it runs out, Run checks
        // the list again before it sends.
        retry.Took(&hub, step, error, countdowns[s]);
        // The order of the test matters: after a 401 Tell is not called at all, and no error box
        // is asked for.
        return error != AskRetry::kUnauthorised && retry.Tell() ? Reply::ShowError : Reply::Waiting;
    }
    if (!KeyedFor(hub, step, symbol))
        return Reply::Ignored;
    asked[s] = false;
    float unused = 0;
    retry.Took(&hub, step, 0, unused);
    // The last reply builds the rows even if it brought no records, as only the key was checked.
    if (step == BasicData)
        return Reply::BuildRows;
    // Arms the successor for the next Run, which may find its list already held and pass straight
    // on.
    countdowns[static_cast<std::size_t>(next)] = kNextFrame;
    return Reply::Waiting;
}
