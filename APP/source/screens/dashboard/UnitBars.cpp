/*
 * Turns K-bar rows into the bar series of a dashboard unit, keeps its newest bar current with live
 * trades, and works out the axis ranges of the visible bars. Rows go through one of the three
 * Build functions; a trade is read by TakeTrade and applied by UpdateLastBar, which branches on
 * the period; the two Compute functions then scan the view. The caller owns the series and nothing
 * is kept here. Loaded and live minute bars meet in two places, the form of dateLabel and the
 * running day totals in volumeCopy and totalAmount, so both sides must fill these alike.
 */
#include "screens/dashboard/UnitBars.h"

#include "Plinth/base/JsonDocument.h"
#include "Plinth/base/TreeNode.h"
#include "data/GameCenter.h"
#include "data/QuoteRecords.h"
#include "shell/IndicatorPresence.h"
#include "shell/AxisScale.h"
#include "shell/MacdFigures.h"
#include "shell/NumberFormat.h"
#include "shell/PeriodRows.h"
#include "shell/PriceFormat.h"
#include "shell/RunningShare.h"
#include "shell/StringPreset.h"
#include "ui/KLineAxisLabeller.h"
#include "ui/KLineMinuteBars.h"
#include "ui/ValueExtremes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace unitbars {

namespace {

constexpr int kNumberText = 10;
constexpr int kYearText = 11;
constexpr int kMonthDayText = 106;
// BuildMinuteBars writes dateLabel by hand as "yyyy/mm/dd hh:mm", while live trades compose it
// from this text and kTimeText. The texts must give the same form, or a trade would not match the
// loaded bar of its own minute.
constexpr int kDateText = 107;
constexpr int kTimeText = 109;
// Start bound of the searches for a lowest value; a low still at this value means that no price
// was found.
constexpr float kStart = 999999.0f;

int Number(const std::string& text, std::size_t at, std::size_t length)
{
    // A text too short for the field gives 0, not a partial number.
    return at + length <= text.size() ? std::atoi(text.substr(at, length).c_str()) : 0;
}

bool Readable(const KBar& row)
{
    // The substr calls of BuildMinuteBars count on these lengths.
    return row.date.size() >= 8 && row.hhmm.size() >= 4;
}

// The key of the newest bar the unchanged test compares with.
const std::string* NewestKey(const BarSeries& bars, UnitKind kind)
{
    if (bars.empty())
        return nullptr;
    // Bars added by live trades have no date. A stock series looks past them to the newest loaded
    // bar, so its live bars survive an unchanged reload; in the other kinds an added bar's empty
    // key differs from the dated row, and the series is rebuilt.
    if (kind != UnitKind::Stock)
        return &bars.back().date;
    for (auto it = bars.rbegin(); it != bars.rend(); ++it) {
        if (!it->date.empty())
            return &it->date;
    }
    return nullptr;
}

bool SameDay(const KBarRecord& a, const KBarRecord& b)
{
    return a.dateLabel.compare(0, 10, b.dateLabel, 0, 10) == 0;
}

bool SameDay(const KBarRecord& bar, const std::string& dateText)
{
    return bar.dateLabel.compare(0, 10, dateText) == 0 && bar.dateLabel.size() >= dateText.size();
}

float TruncatedToMultipleOf4(float value)
{
    // Drops the fraction, then goes up to the next multiple: 13.7 gives 16, and 16.9 gives 16 too.
    // Four equal label steps over such a span are whole numbers.
    int t = static_cast<int>(value);
    if (t % 4 != 0)
        t += 4 - t % 4;
    return static_cast<float>(t);
}

// Carries a trade into the current week or month candle. Close, high and low can be taken again
// and again without harm, so they come before the test for a row that holds the day; the additive
// figures come after it.
void MergeTrade(KBarRecord& last, UnitKind kind, const LiveTrade& trade, const std::string& dateText)
{
    last.label = GetString(kMonthDayText, trade.month, trade.day);
    last.dateLabel = dateText;
    last.dateLabel2 = GetString(kDateText, trade.year, trade.month, trade.day);
    last.close = trade.price;
    if (trade.high > last.high)
        last.high = trade.high;
    if (trade.low < last.low)
        last.low = trade.low;
    // A row loaded with the day in it holds the day's volume and amount already.
    if (RowHoldsDay(last.date, trade.year, trade.month, trade.day))
        return;
    // The base in volumeCopy stays as loaded, so each trade replaces the day's part: a base of
    // 5000 gives 5300 at a day volume of 300, then 5450 at 450.
    last.volume = last.volumeCopy + trade.volume;
    if (kind == UnitKind::Index)
        last.amount = trade.amount + last.totalAmount;
}

// The day's price, range, volume and (index units) amount as the trade gives them.
void TakeDayValues(KBarRecord& bar, UnitKind kind, const LiveTrade& trade)
{
    bar.close = trade.price;
    bar.high = trade.high;
    bar.low = trade.low;
    bar.volume = trade.volume;
    if (kind == UnitKind::Index)
        bar.amount = trade.amount;
}

// The candle's date stays empty; only loaded rows carry one, and NewestKey relies on that.
KBarRecord NewCandle(UnitKind kind, const LiveTrade& trade, const std::string& dateText, bool dayBar)
{
    KBarRecord bar;
    bar.label = GetString(kMonthDayText, trade.month, trade.day);
    bar.dateLabel = dateText;
    bar.dateLabel2 = GetString(kDateText, trade.year, trade.month, trade.day);
    bar.open = trade.open;
    TakeDayValues(bar, kind, trade);
    if (kind == UnitKind::Stock && dayBar)
        bar.volumeInShares = trade.inShares;
    return bar;
}

// Expects a series that is not empty, which UpdateLastBar has checked. The trade's figures are
// totals of the day, so a bar's own part is found against the total the bar before it ended with.
void UpdateMinuteBar(BarSeries& bars, int minutes, UnitKind kind, const LiveTrade& trade, const std::string& dateText)
{
    int barHour = 0, barMinute = 0;
    const MinuteSlotRule rule = kind == UnitKind::Future ? MinuteSlotRule::IndexFuture() : MinuteSlotRule::Stock();
    // A trade without a slot under the kind's rule changes nothing.
    if (!LiveMinuteSlot(minutes, trade.hour, trade.minute, trade.second, barHour, barMinute, rule))
        return;
    const std::string barText = GetString(kTimeText, barHour, barMinute);
    const std::string barKey = dateText + " " + barText;
    KBarRecord& last = bars.back();
    // A late trade must not reopen an older minute or add a bar out of order.
    if (IsBehindNewestBar(last.dateLabel, barKey))
        return;
    if (last.dateLabel != barKey) {
        const bool sameDay = SameDay(last, dateText);
        KBarRecord bar;
        bar.label = barText;
        bar.dateLabel = barKey;
        // The trade's open, high and low belong to the whole day, so a new minute starts from the
        // price alone.
        bar.open = bar.high = bar.low = bar.close = trade.price;
        if (kind == UnitKind::Index) {
            bar.volume = trade.volume;
            bar.amount = RunningShare(trade.amount, sameDay ? last.totalAmount : 0.0);
            bar.totalAmount = trade.amount;
        } else {
            // If the last bar ended at 150 and the day now stands at 180, 180 is measured against
            // 150. A bar of another day counts as 0, since the totals restart daily.
            bar.volume = RunningShare(trade.volume, sameDay ? last.volumeCopy : 0);
            bar.volumeCopy = trade.volume;
        }
        // The reference to the last bar may dangle after this, so everything taken from it was
        // read before.
        bars.push_back(std::move(bar));
        return;
    }
    last.label = barText;
    last.dateLabel = barKey;
    last.close = trade.price;
    last.high = std::max(last.high, trade.price);
    last.low = std::min(last.low, trade.price);
    // The bar's own running total already includes its earlier trades, so the share is measured
    // from the bar before it.
    const KBarRecord* previous = bars.size() > 1 ? &bars[bars.size() - 2] : nullptr;
    const bool sameDay = previous && SameDay(*previous, dateText);
    if (kind == UnitKind::Index) {
        last.volume = trade.volume;
        last.amount = RunningShare(trade.amount, sameDay ? previous->totalAmount : 0.0);
        last.totalAmount = trade.amount;
    } else {
        last.volume = RunningShare(trade.volume, sameDay ? previous->volumeCopy : 0);
        last.volumeCopy = trade.volume;
    }
}

// The scale passes both versions share.
struct Passes {
    // Each range starts inverted, and a high still below its low shows that nothing was taken.
    // Prices are positive, so their high can start at 0; the other figures may be negative and
    // start far below.
    ValueExtremes price { 0, kStart };
    ValueExtremes flow { -kStart, kStart };
    ValueExtremes macd { -kStart, kStart };
    ValueExtremes dmi { -kStart, kStart };
    int volume { 0 };
    double amount { 0 };
    bool any { false };
};

Passes RunPasses(const BarSeries& bars, const UnitView& view, bool amounts)
{
    Passes p;
    // The view may begin before the first bar or reach past the last; the loop covers just the
    // bars that exist.
    const int end = std::min<int>(static_cast<int>(bars.size()), view.first + view.visibleBars);
    for (int i = std::max(0, view.first); i < end; ++i) {
        const KBarRecord& bar = bars[static_cast<std::size_t>(i)];
        p.any = true;
        if (amounts) {
            // Keeps a whole number above the largest amount: 12.3 gives 13, which a later 12.9
            // leaves as it is.
            if (bar.amount > 0 && bar.amount > p.amount)
                p.amount = std::trunc(bar.amount) + 1;
        } else {
            // Volumes in shares are brought to thousands, one added for the part cut off: 2500
            // shares count as 3.
            const int v = bar.volumeInShares ? 1 + bar.volume / 1000 : bar.volume;
            p.volume = std::max(p.volume, v);
        }
        if (bar.high > 0)
            p.price.high = std::max(p.price.high, bar.high);
        if (bar.low > 0)
            p.price.low = std::min(p.price.low, bar.low);
        // The averages widen the price range too, so that their lines fit on the same axis.
        for (int j = 0; j < 4; ++j) {
            const float average = bar.ma[static_cast<std::size_t>(j)];
            if (average > 0)
                p.price.Take(average);
        }
        // Zero stands for no figure here, so it does not take part in the range.
        if (bar.spareValue2 != 0)
            p.flow.Take(bar.spareValue2);
        for (float figure : MacdPanelFigures(bar))
            p.macd.Take(figure);
        TakeDirectional(bar, [&p](float value) { p.dmi.Take(value); });
    }
    return p;
}

// Must run after the price axis is set, because the labels are made from the top, bottom and
// format found in scales.
void FillCommon(const Passes& p, const UnitView& view, UnitScales& scales)
{
    scales.priceLabels.clear();
    const float span = scales.priceTop - scales.priceBottom;
    const float step = span / 4;
    for (int k = 0; k < 5; ++k) {
        UnitScales::Label label;
        label.text = FormatTemplate(scales.priceFormat, { static_cast<double>(scales.priceTop - static_cast<float>(k) * step) });
        // For a top of 110, a bottom of 90 and a height of 200, the labels 110, 105, 100, 95 and
        // 90 stand at 0, 50, 100, 150 and 200. A flat axis puts them all at 0.
        label.offset = span > 0 ? static_cast<int>(view.chartHeight * static_cast<float>(k) * step / span) : 0;
        scales.priceLabels.push_back(std::move(label));
    }
    // The same distance on both sides keeps zero in the middle of the panel.
    scales.macdMax = std::fabs(p.macd.Largest());
    scales.macdMin = -scales.macdMax;
    scales.kdTop = 110;
    scales.kdBottom = -10;
    scales.rsiTop = 100;
    scales.rsiBottom = 0;
    // Without a positive directional value the range stays empty rather than at the start bounds.
    scales.dmiMax = p.dmi.high >= p.dmi.low ? p.dmi.high : 0;
    scales.dmiMin = p.dmi.high >= p.dmi.low ? p.dmi.low : 0;
}

} // namespace

int PeriodMinutes(int period)
{
    // Any period outside the minute periods gives 0.
    static constexpr int kMinutes[5] = { 1, 5, 15, 30, 60 };
    return period >= 0 && period < 5 ? kMinutes[period] : 0;
}

// False means that the series was left as it is, live bars included: either no rows came, or the
// newest key is unchanged. True means it was rebuilt, and it may then be empty if no row was
// readable.
bool BuildMinuteBars(const std::vector<KBar>& rows, int period, UnitKind kind, BarSeries& bars)
{
    if (rows.empty())
        return false;
    if (const std::string* newest = NewestKey(bars, kind); newest && *newest == rows.back().date + rows.back().hhmm)
        return false;
    bars.clear();
    std::string marker;
    for (const KBar& row : rows) {
        if (!Readable(row))
            continue;
        const std::string year = row.date.substr(0, 4), month = row.date.substr(4, 2), day = row.date.substr(6, 2);
        const std::string hour = row.hhmm.substr(0, 2), minute = row.hhmm.substr(2, 2);
        KBarRecord bar;
        bar.date = row.date.substr(0, 8) + row.hhmm.substr(0, 4);
        bar.label = hour + ":" + minute;
        bar.dateLabel2 = GetString(kMonthDayText, std::atoi(month.c_str()), std::atoi(day.c_str())) + " " + bar.label;
        bar.dateLabel = year + "/" + month + "/" + day + " " + bar.label;
        // The short periods label each change of hour, with the date in place of 09; the longer
        // ones label each change of day. On 15 March a one-minute series thus shows "03/15", then
        // "10", "11" and so on.
        if (period <= 1) {
            if (hour != marker)
                bar.periodLabel = hour == "09" ? month + "/" + day : hour;
            marker = hour;
        } else {
            const std::string monthDay = row.date.substr(4, 4);
            if (monthDay != marker)
                bar.periodLabel = month + "/" + day;
            marker = monthDay;
        }
        bar.open = static_cast<float>(row.open);
        bar.high = static_cast<float>(row.high);
        bar.low = static_cast<float>(row.low);
        bar.close = static_cast<float>(row.close);
        bar.volume = row.volume;
        bar.volumeCopy = row.volume;
        if (kind == UnitKind::Index) {
            bar.amount = row.price / 100000000.0;
            bar.totalAmount = bar.amount;
        }
        // The copies become running totals of the day: volumes of 100, 50 and 30 leave 100, 150
        // and 180. Live trades continue from the last one, and a new day starts again from its own
        // first bar.
        if (!bars.empty() && SameDay(bars.back(), bar)) {
            bar.volumeCopy += bars.back().volumeCopy;
            if (kind == UnitKind::Index)
                bar.totalAmount += bars.back().totalAmount;
        }
        bars.push_back(std::move(bar));
    }
    return true;
}

// Unlike the minute version this always rebuilds, so empty rows leave an empty series, and bars
// added by live trades go.
void BuildCandleBars(const std::vector<KBar>& rows, int period, UnitKind kind, bool inShares, BarSeries& bars)
{
    bars.clear();
    KLineAxisLabeller labeller;
    labeller.yearsOnly = period == kPeriodMonth;
    labeller.quarterMonthsOnly = period == kPeriodWeek;
    for (const KBar& row : rows) {
        if (row.date.size() < 8)
            continue;
        const int year = Number(row.date, 0, 4), month = Number(row.date, 4, 2), day = Number(row.date, 6, 2);
        KBarRecord bar;
        bar.periodLabel = labeller.Label(year, month, row.date.substr(0, 4), row.date.substr(4, 2));
        // The eight digits are the key JoinNetFlow looks up, and MergeTrade uses them to tell
        // whether the row already holds the trade's day.
        bar.date = row.date.substr(0, 8);
        bar.label = GetString(kMonthDayText, month, day);
        bar.dateLabel2 = bar.dateLabel = GetString(kDateText, year, month, day);
        bar.open = static_cast<float>(row.open);
        bar.high = static_cast<float>(row.high);
        bar.low = static_cast<float>(row.low);
        bar.close = static_cast<float>(row.close);
        // The copy keeps the loaded volume as the base to which MergeTrade adds the live day.
        bar.volume = bar.volumeCopy = row.volume;
        bar.volumeInShares = inShares;
        if (kind == UnitKind::Index)
            bar.amount = bar.totalAmount = row.price / 100.0;
        bars.push_back(std::move(bar));
    }
}

void BuildFutureCandleBars(const std::vector<FutureCandle>& rows, int period, BarSeries& bars)
{
    bars.clear();
    KLineAxisLabeller labeller;
    labeller.yearsOnly = labeller.firstYearUnlabelled = period == kPeriodMonth;
    for (const FutureCandle& row : rows) {
        int year = 0, month = 0, day = 0;
        // A date that does not read as three numbers drops the row before the labeller sees it.
        if (std::sscanf(row.date.c_str(), "%04d%02d%02d", &year, &month, &day) != 3)
            continue;
        KBarRecord bar;
        bar.periodLabel = labeller.Label(year, month, GetString(kYearText, year), GetString(kNumberText, month));
        bar.date = row.date;
        bar.label = GetString(kMonthDayText, month, day);
        bar.dateLabel2 = bar.dateLabel = GetString(kDateText, year, month, day);
        bar.open = row.open;
        bar.high = row.high;
        bar.low = row.low;
        bar.close = row.close;
        bar.volume = bar.volumeCopy = row.volume;
        bars.push_back(std::move(bar));
    }
}

// Takes the first 14 digits and passes over whatever separates them, so "2024/03/15 09:01:30"
// reads as 20240315090130. Month, day and time need their leading zeros, or later fields would
// shift. With fewer digits the trade stays untouched.
bool ReadTradeTime(const std::string& text, LiveTrade& trade)
{
    std::string digits;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits += c;
        if (digits.size() == 14)
            break;
    }
    if (digits.size() < 14)
        return false;
    trade.year = Number(digits, 0, 4);
    trade.month = Number(digits, 4, 2);
    trade.day = Number(digits, 6, 2);
    trade.hour = Number(digits, 8, 2);
    trade.minute = Number(digits, 10, 2);
    trade.second = Number(digits, 12, 2);
    return true;
}

// A trade does not start a series: with no loaded bars it is ignored, as it is for a period
// outside the known ones.
void UpdateLastBar(BarSeries& bars, int period, UnitKind kind, const LiveTrade& trade)
{
    if (bars.empty())
        return;
    const std::string dateText = GetString(kDateText, trade.year, trade.month, trade.day);
    KBarRecord& last = bars.back();
    if (period >= 0 && period < kPeriodDay) {
        UpdateMinuteBar(bars, PeriodMinutes(period), kind, trade, dateText);
        return;
    }
    if (period == kPeriodDay) {
        // On the same day the figures are replaced, not added, since the trade carries the day's
        // totals; the open stays as the bar has it.
        if (last.dateLabel != dateText) {
            bars.push_back(NewCandle(kind, trade, dateText, true));
            return;
        }
        TakeDayValues(last, kind, trade);
        return;
    }
    if (period == kPeriodWeek || period == kPeriodMonth) {
        // A month is the same when the first seven characters, "yyyy/mm", agree.
        const bool samePeriod = period == kPeriodWeek ? IsSameTradingWeek(last.dateLabel, dateText)
                                                      : last.dateLabel.compare(0, 7, dateText, 0, 7) == 0;
        if (samePeriod)
            MergeTrade(last, kind, trade, dateText);
        else
            bars.push_back(NewCandle(kind, trade, dateText, false));
    }
}

std::map<std::string, float> ReadNetFlow(const std::string& text)
{
    std::map<std::string, float> flows;
    if (text.empty())
        return flows;
    TreeNode root;
    // A bare array is wrapped into an object under "data", so both forms of the text are walked in
    // the same way. An empty or unparsable text gives an empty map, and of two rows with one key
    // the later stays.
    const bool parsed = text.front() == '[' ? JsonDocument(&root).ParseObject("{\"data\":" + text + "}")
                                            : JsonDocument(&root).ParseObject(text);
    if (!parsed)
        return flows;
    for (TreeNode* row = root.FindChild("data"); row; row = root.FindNext()) {
        GameCenter::FundsNetFlowData record;
        record.ReadJson(*row);
        flows[record.key] = record.value2;
    }
    return flows;
}

// Run this after the candles are built, since a rebuild makes new records. A bar without an entry,
// such as one added live, keeps the value it has.
void JoinNetFlow(BarSeries& bars, const std::map<std::string, float>& flows)
{
    for (KBarRecord& bar : bars) {
        if (auto found = flows.find(bar.date); found != flows.end())
            bar.spareValue2 = found->second;
    }
}

namespace {

void StockPriceAxis(float high, float low, UnitScales& scales)
{
    // The axis lies evenly about the middle of the prices, its whole span being what NiceAxisLimit
    // gives for their range.
    const float mid = (high + low) / 2;
    const float half = NiceAxisLimit(high - low) * 0.5f;
    scales.priceTop = mid + half;
    scales.priceBottom = mid - half;
    GetPriceFormat(scales.priceTop, scales.priceFormat);
}

void IndexPriceAxis(float high, float low, UnitScales& scales)
{
    const float r = high - low;
    const float mid = low + r / 2;
    const float n = NiceAxisLimit(r);
    // Whole-number axis, taken when the prices fill more than half of the limit. With r of 13 and
    // a limit of 20, t stays 20, the axis runs 10 to each side and its labels are 5 apart.
    if (n > 1 && r / n > 0.5f) {
        const int t = static_cast<int>(TruncatedToMultipleOf4(n));
        scales.priceTop = std::trunc(mid + static_cast<float>(t / 2));
        scales.priceBottom = std::trunc(mid - static_cast<float>(t / 2));
        scales.priceFormat = "%.0f";
        return;
    }
    // Otherwise t counts hundredths, and s is half the span. A limit of 0.5 gives 50, raised to
    // 52, so s is 0.26 and the labels are 0.13 apart, exact in two decimals.
    const float t = n > 1 ? TruncatedToMultipleOf4(r * 150) : TruncatedToMultipleOf4(n * 100);
    const float s = t / 200;
    scales.priceTop = RoundToDecimals(mid, 2) + s;
    scales.priceBottom = RoundToDecimals(mid, 2) - s;
    scales.priceFormat = "%.2f";
}

bool ComputeScales(const BarSeries& bars, const UnitView& view, UnitScales& scales, bool index)
{
    const Passes p = RunPasses(bars, view, index);
    // With no bar in view the scales keep their former values.
    if (!p.any)
        return false;
    // Without a positive price the axis keeps what it had.
    if (p.price.high > 0 && p.price.low < kStart)
        (index ? IndexPriceAxis : StockPriceAxis)(p.price.high, p.price.low, scales);
    // Needed when no axis was ever set, because FillCommon formats its labels with it.
    if (scales.priceFormat.empty())
        scales.priceFormat = "%.2f";
    if (index) {
        scales.volumeMax = static_cast<int>(p.amount) / 2 * 2 + 2;
    } else {
        // The next even number above the largest volume, so half of it is whole: 7 gives 8, and 8
        // gives 10.
        scales.volumeMax = p.volume / 2 * 2 + 2;
        const float m = p.flow.Largest();
        // Goes up to the next ten and stops at 100: 37 gives 40, and 95 gives 100.
        scales.flowMax = std::min(100.0f, static_cast<float>(static_cast<int>(std::fabs(m)) / 10 * 10 + 10));
        scales.flowMin = -scales.flowMax;
    }
    FillCommon(p, view, scales);
    return true;
}

} // namespace

bool ComputeStockScales(const BarSeries& bars, const UnitView& view, UnitScales& scales)
{
    return ComputeScales(bars, view, scales, false);
}

bool ComputeIndexScales(const BarSeries& bars, const UnitView& view, UnitScales& scales)
{
    return ComputeScales(bars, view, scales, true);
}

// The amount and the inShares mark are not set here and stay as the caller has them. An open of 0
// or less is replaced by the price, so that a new candle does not start at zero.
bool TakeTrade(const std::string& timeText, double price, double open, double high, double low, int volume, LiveTrade& trade)
{
    if (!ReadTradeTime(timeText, trade))
        return false;
    trade.price = static_cast<float>(price);
    trade.open = static_cast<float>(open > 0 ? open : price);
    trade.high = static_cast<float>(high);
    trade.low = static_cast<float>(low);
    trade.volume = volume;
    return true;
}

} // namespace unitbars
