/*
 * Holds the live quotes of a bond, its stock and its future in one row, together with the figures
 * derived from them. Each Apply method reads a record into the fields and works out the change;
 * the stock and bond ones then let the hours of the day clear a quote of trading session 1, and
 * recompute last so that the figures follow the cleared values. Parity comes from the stock's
 * price, premium from the bond's ask and parity, spread from the bond's bid and ask. BuildMarks
 * scores the stored parity and spread, so it belongs after these updates.
 */
#include "screens/convertible/CBRow.h"

#include "Plinth/base/DateTime.h"
#include "shell/FloatSplitter.h"
#include "shell/StringPreset.h"
#include "stream/DravelStock.h"
#include "stream/MatchReply.h"
#include "stream/SubscribedFuture.h"
#include "ui/QuoteHours.h"

#include <cmath>

namespace {

constexpr int kPriceFormat = 9;
constexpr int kPercentFormat = 70;
constexpr int kNotListedText = 8221;
// The length of a date written yyyy-mm-dd.
constexpr size_t kFullDateLength = 10;
// Changes smaller than this are no change.
constexpr double kChangeEpsilon = 0.001;

// What to do with a quote: leave it, clear it outright, clear it unless HasRegularTradeToday
// holds, or clear it unless its price is above 0.
enum class SessionRule { Keep, Clear, ClearWithoutRegularTrade, ClearWithoutPrice };

// What the hours of the day ask of a quote of trading session 1.
SessionRule SessionRuleNow()
{
    switch (QuoteHoursNow()) {
    case QuoteHours::Continuous:
        return SessionRule::ClearWithoutRegularTrade;
    case QuoteHours::PreOpen:
    case QuoteHours::ClosingCall:
        return SessionRule::Keep;
    case QuoteHours::Reset:
        return SessionRule::Clear;
    case QuoteHours::Closed:
        break;
    }
    return SessionRule::ClearWithoutPrice;
}

bool HasRegularTradeToday(const DravelStock& record)
{
    // A match made before the open or in the closing call does not count, even when it is today's.
    return record.todayMatch && !record.preOpenMatch && !record.closingCallMatch;
}

// Change against the reference in percent, 0 without a reference; tiny changes count as none.
double ChangePercent(double price, double reference)
{
    double change = price - reference;
    // Rounds off the noise of subtracting two doubles, so equal prices give exactly 0. A price of
    // 51 against 50 gives 2.
    if (std::fabs(change) < kChangeEpsilon)
        change = 0;
    return reference > 0 ? change * 100 / reference : 0;
}

// The third value of "bullBearRefPx": a stock's, a bond's or a future's reference price.
template <typename Record>
double ReferenceOf(const Record& record)
{
    double limitUp = 0;
    double limitDown = 0;
    // Starts at 0, which ChangePercent takes as no reference.
    double reference = 0;
    record.GetBullBearRefPx(limitUp, limitDown, reference);
    return reference;
}

} // namespace

void CBRow::BuildMarks()
{
    marks.clear();
    // The spread is a fraction of the ask, so 0.03 stands for 3 percent: bid 98 and ask 100 give
    // 0.02 and meet it.
    const bool met[] = { zpInt10040 > 180, parity >= 70 && parity <= 110, zpFloat10041 > 90, zpInt10046 > 1,
        std::fabs(spread) < 0.03f };
    for (bool criterion : met) {
        // Only the number of criteria met is kept, as the length of marks, not which ones they
        // were.
        if (criterion)
            marks += '1';
    }
}

std::string CBRow::MarkStars() const
{
    std::string stars;
    for (std::size_t i = 0; i < marks.size(); ++i)
        stars += "\u2605";
    return stars;
}

void CBRow::ApplyStockRecord(const DravelStock& record)
{
    const double reference = ReferenceOf(record);
    std::string time;
    record.GetMatch(stockPrice, stockVolume, stockTotalVolume, stockOpen, time, stockBid, stockAsk);
    record.GetDayHighLow(stockHigh, stockLow);
    // Without a price the former change and its text stay, unless the session rule below clears
    // them.
    if (stockPrice > 0) {
        stockChangePercent = ChangePercent(stockPrice, reference);
        stockChangeText = GetString(kPercentFormat, stockChangePercent);
    }
    // Has to follow the reading above, which would otherwise fill the cleared fields again.
    if (record.tradingSession == 1) {
        switch (SessionRuleNow()) {
        case SessionRule::ClearWithoutRegularTrade:
            if (!HasRegularTradeToday(record))
                ClearStockQuote();
            break;
        case SessionRule::Keep:
            break;
        case SessionRule::Clear:
            ClearStockQuote();
            break;
        case SessionRule::ClearWithoutPrice:
            if (stockPrice <= 0) {
                ClearStockQuote();
                // The reference goes in after ClearStockQuote, which sets the price to 0.
                // RecomputeParity then has a price to work with, and the "-" shows that there was
                // no change.
                stockPrice = reference;
                stockChangePercent = 0;
                stockChangeText = "-";
            }
            break;
        }
    }
    stockQuoted = true;
    RecomputeParity();
}

void CBRow::ApplyStockText(const std::string& text)
{
    DravelStock record;
    if (ReadMatchReply(text, record))
        ApplyStockRecord(record);
    else
        RecomputeParity();
}

void CBRow::ApplyBondText(const std::string& text, bool keepBidAsk)
{
    DravelStock record;
    if (ReadMatchReply(text, record)) {
        bondReference = ReferenceOf(record);
        double bid = 0;
        double ask = 0;
        double open = 0;
        std::string time;
        record.GetMatch(bondPrice, bondVolume, bondTotalVolume, open, time, bid, ask);
        // When false, the bid and ask already in the row stay, such as those from ApplyQuoteLists.
        if (keepBidAsk) {
            bondBid = bid;
            bondAsk = ask;
        }
        if (bondPrice > 0) {
            bondChangePercent = ChangePercent(bondPrice, bondReference);
            bondChangeText = GetString(kPercentFormat, bondChangePercent);
        }
        if (record.tradingSession == 1) {
            const SessionRule rule = SessionRuleNow();
            // The same rules as for the stock, but no reference takes the price's place. Bid and
            // ask outlive ClearBondQuote, so premium and spread can still be worked out.
            if ((rule == SessionRule::ClearWithoutRegularTrade && !HasRegularTradeToday(record))
                || rule == SessionRule::Clear || (rule == SessionRule::ClearWithoutPrice && bondPrice <= 0))
                ClearBondQuote();
        }
    }
    RecomputeParity();
    RecomputeSpread();
}

void CBRow::ApplyFutureRecord(const SubscribedFuture& future)
{
    // No recomputation follows, as neither parity nor spread uses the future's values.
    futureReference = ReferenceOf(future);
    double open = 0;
    std::string time;
    future.GetMatch(futurePrice, futureVolume, futureTotalVolume, open, time, futureBid, futureAsk);
    if (futurePrice > 0) {
        futureChangePercent = ChangePercent(futurePrice, futureReference);
        futureChangeText = GetString(kPercentFormat, futureChangePercent);
    }
}

void CBRow::ApplyQuoteLists(const std::string& bidList, const std::string& askList)
{
    FloatSplitter bids(bidList, ',');
    FloatSplitter asks(askList, ',');
    // Only the first entry of each list is used, and an empty list keeps the former value.
    if (bids.Count() > 0)
        bondBid = bids.Value(0);
    if (asks.Count() > 0)
        bondAsk = asks.Value(0);
    RecomputeParity();
    RecomputeSpread();
}

void CBRow::ClearStockQuote()
{
    stockOpen = 0;
    stockHigh = 0;
    stockLow = 0;
    stockPrice = 0;
    stockChangePercent = 0;
    // The subscription id goes with the prices, while volumes, bid and ask stay.
    stockSubscriptionId.clear();
    stockChangeText = "-";
}

void CBRow::ClearBondQuote()
{
    bondPrice = 0;
    bondChangePercent = 0;
    bondChangeText = "-";
}

void CBRow::RecomputeParity()
{
    // With the stock at 48 and a conversion price of 40 the parity is 120, and a bond ask of 126
    // makes the premium 0.05, a fraction and not a percentage. The ratio further down then becomes
    // 105. A missing parity or ask gives kNoCBValue, which also keeps that ratio from being
    // overwritten.
    parity = conversionPrice > 0 ? static_cast<float>(stockPrice * 100 / conversionPrice) : 0.0f;
    premium = parity > 0 && bondAsk > 0 ? static_cast<float>(bondAsk / parity - 1) : kNoCBValue;
    premiumSortKey = premium;
    // The lecturer's premium ratio is the premium's own figure a hundred more, given as the day's
    // document was made: a row that carries it follows its quote with it, so the two agree.
    if (zpFloat10068 != 0 && premium < kNoCBValue)
        zpFloat10068 = (premium + 1) * 100;
}

void CBRow::RecomputeSpread()
{
    // Measured against the ask, so 99 and 100 give 0.01. Both sides must be above 0, which also
    // guards the division, and the absolute value keeps a bid above the ask from giving a negative
    // spread.
    spread = bondBid > 0 && bondAsk > 0 ? static_cast<float>(std::fabs((bondAsk - bondBid) / bondAsk)) : kNoCBValue;
}

std::string CBRow::BondPriceText() const
{
    if (!listed)
        return GetString(kNotListedText);
    return bondPrice > 0 ? GetString(kPriceFormat, bondPrice) : std::string("-");
}

std::string CBRow::ParityText() const
{
    return conversionPrice == 0 ? std::string("-") : QuotedPriceText(parity);
}

std::string QuotedPriceText(double price)
{
    return price > 0 ? GetString(kPriceFormat, price) : std::string("-");
}

std::string FormatDateTwoLines(const std::string& date)
{
    // The length test also protects substr(5), which throws on a text shorter than that.
    if (date.size() < kFullDateLength)
        return {};
    // Turns yyyy-mm-dd into mm-dd above yyyy; anything behind the day stays on the first line.
    return date.substr(5) + "\n" + date.substr(0, 4);
}

bool CodeEndsInOne(const std::string& code)
{
    // back() is undefined on an empty string, so the emptiness test must come first.
    return !code.empty() && code.back() == '1';
}

bool DatePassed(const std::string& date, const std::tm& now)
{
    // A text that cannot be read gives 1900-01-01, which has passed.
    std::tm when {};
    ExtractDateTime(date, when);
    std::tm current = now;
    // A date equal to now counts as passed.
    return DiffTime(current, when) >= 0;
}

bool WholeDatePassed(const std::string& date, const std::tm& now)
{
    // The length is tested first because DatePassed takes unreadable text as passed; an empty or
    // shortened date gives false here.
    return date.size() >= kFullDateLength && DatePassed(date, now);
}
